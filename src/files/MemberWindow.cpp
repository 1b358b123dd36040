/*
 * Opens a container file and seeks to the member's offset, closing it again if the seek fails.
 */
#include "files/MemberWindow.h"

#include "files/DiskName.h"

std::FILE* TMemberWindow::open() const {
    std::FILE* file = openDiskFileForReading(container.getFullName());
    if (file != nullptr && ::fseeko(file, offset, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
