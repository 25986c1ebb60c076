#pragma once

class QWidget;

// How windows other than the main window reach the address editors, which the main window keeps
// in its pool: the link frame of events, tasks and notes opens an address for viewing and makes
// a new one. The main window installs the one opener; without it nothing opens.
class AddressEditorOpener {
public:
    virtual ~AddressEditorOpener() = default;
    // The address in open mode 1 (viewing until unlocked); with record locking on, the lock is
    // asked for first and the editor closes again when the user gives up.
    virtual void OpenAddressFromLink(int key) = 0;
    // A new address, shown modally over parent; the key it was saved under, 0 when it was not.
    virtual int NewAddressModal(QWidget *parent) = 0;
};

AddressEditorOpener *addressEditorOpener();
// The caller keeps ownership; null removes it.
void setAddressEditorOpener(AddressEditorOpener *opener);
