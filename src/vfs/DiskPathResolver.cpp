#include "vfs/DiskPathResolver.h"
