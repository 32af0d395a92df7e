// Tallyfern's desktop host: one window with the system web view showing the embedded document,
// and the fixed set of commands the document may call.
#include "application.h"

int main() { return tallyfern::runApplication(); }
