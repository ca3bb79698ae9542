#include "ui/win32/message_dialog.h"
