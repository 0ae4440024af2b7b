#pragma once
// The addresses the program hands to the desktop's opener. Addresses from
// the station data reach it only as web pages (http, https), the mail link
// only as mailto: anything else (javascript:, file:, smb:, a bare path)
// would open whatever the desktop associates with it.

#include <QString>
#include <QUrl>

class Host;

enum class AddressKind { Web, Mail };

// The address to open, or an empty QUrl when text is not one of kind.
QUrl openableAddress(const QString& text, AddressKind kind);

// The box shown in place of opening a refused address.
QString refusedAddressMessage(const QString& text, AddressKind kind);

// Opens the address through the host's shell when it is one of kind, else
// shows the box saying why nothing opened.
void openAddress(Host& host, const QString& text, AddressKind kind);
