/*
 * Defines the process-wide view record, which starts with its default values.
 */
#include "graphics/ViewRecord.h"

TViewRecord currentView;
