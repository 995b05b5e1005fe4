/* Numbers shared by the resource script and the program. Plain defines, so
   that the resource compiler reads them too. */
#pragma once

#define IDC_EXIT_BUTTON 1000
#define IDC_LISTING_PANE 1001
#define IDC_STATUS_CONTROL 1002
#define IDC_CONVERT_BUTTON 1003
#define IDC_LOAD_BUTTON 1004
#define IDC_HEX_HEADER 1005
#define IDC_SWITCH_BUTTON 1006
#define IDC_INFO_BUTTON 1007
/* The status window, created by the program along the bottom edge. */
#define IDC_STATUS_BAR 200

#define IDB_EXIT_SIGN 665
#define IDB_QUESTION_MARK 666
