#pragma once
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <array>
#include <functional>

class IniFile;
class TSQLDATA;

// An origin or destination as the trip keeps it: copied from the address book (id > 0) or typed
// by hand (id 0). Later changes in the address book do not reach a saved trip.
struct TripAddress {
    int id = 0;
    QString nazev, jmeno, prijmeni, ulice, psc, mesto, stat;
    // In the order of the KJ columns OD_/DO_ NAZEV, JMENO, PRIJMENI, ULICE, PSC, MESTO, STAT.
    QStringList fields() const { return {nazev, jmeno, prijmeni, ulice, psc, mesto, stat}; }
    void setFields(const QStringList &values);
    void clear() { *this = TripAddress{}; }
    bool operator==(const TripAddress &) const = default;
};

// Widths of the copied KJ columns, in the order of TripAddress::fields().
inline constexpr std::array<int, 7> kTripAddressLengths{100, 50, 50, 100, 10, 50, 50};

// A stored distance between an ordered pair of addresses.
struct KnownDistance {
    bool found = false;
    int id = 0;
    int min = 0;
    int max = 0;
};

QString DistanceQuery(int fromId, int toId);
QString DistanceRowQuery(int fromId, int toId);
QString DistanceInsertStatement(int fromId, int toId, int min, int max);
QString UsualReasonQuery(int addressId);
QString NextOrderQuery(const QString &dateText);
// Reads the stored pair; with bothWays a missing pair is looked up the other way round too.
KnownDistance ReadKnownDistance(TSQLDATA &db, int fromId, int toId, bool bothWays = false);
// The usual reason of trips to an address, empty when none is stored.
QString ReadUsualReason(TSQLDATA &db, int addressId);
// An address of the address book as a trip copies it; false when there is no such address.
bool ReadTripAddress(TSQLDATA &db, int addressId, TripAddress *address);

struct AddressFilter;
// The addresses the entry offers, with the pick form of the address book's filter; each is shown
// by the first non-blank of short name, name, surname and first name.
QString TripAddressListQuery(const AddressFilter &filter);
QList<QPair<int, QString>> ReadTripAddressList(TSQLDATA &db, const AddressFilter &filter);

// What is saved as one trip.
struct TripData {
    int carId = 0;
    QString order;   // ZAKAZKA
    QString date;    // D.M.YYYY
    QString reason;
    TripAddress from, to;
    int km = 0;
};
// The insert of one trip with its key (taken from the generator, so the caller knows it).
QString TripInsertStatement(const TripData &trip, int key, int order, int userId);
// Empty when the trip may be saved, else text 1041.
QString TripMissingData(const TripData &trip);

struct TripSaveResult {
    bool ok = false;
    int key = 0;
    int order = 0;
    QString error;
};
// PORADI is one above the day's highest over all cars; the key comes from the generator.
TripSaveResult SaveTrip(TSQLDATA &db, const TripData &trip);

// The value of KJ/test that makes the distance offered for a known pair a random one.
inline constexpr const char *kDistanceTestMode = "593";
bool DistanceTestMode(const IniFile &ini);

// The state and rules of the trip entry frame without its window.
class TripEntryCore {
public:
    enum class Target { From, To };

    TripEntryCore();

    QString date;
    QString reason;
    QString order;
    int carId = 0;
    TripAddress from, to;
    int minKm = 0, maxKm = 0;
    bool bothWays = true;
    bool shiftOnInsert = true;
    bool shiftOnSave = false;
    Target target = Target::To;
    bool saveEnabled = false;
    std::array<int, 5> frequent{0, 0, 0, 0, 0};

    // The test mode "593": the minimum offered for a known pair is minimum + random(maximum −
    // minimum), random(n) giving a whole number from 0 to n. Replaceable so tests can draw.
    bool testMode = false;
    std::function<int(int)> random;

    // Frequent addresses and the shift options from section KNIHA_JIZD; the test mode from KJ.
    void LoadSettings(const IniFile &ini);
    bool SaveSettings(IniFile &ini) const;

    // "Posun při vložení" is offered only while addresses go to the destination.
    bool ShiftOnInsertEnabled() const { return target == Target::To; }
    // Copies an address of the address book to the chosen side; a destination first moves the
    // present one, when there is one, to the origin (with the shift on) and looks up distance and
    // reason. Text 1050 when the address is gone.
    QString TakeAddress(TSQLDATA &db, int addressId);
    void LookupDistanceAndReason(TSQLDATA &db);

    void MoveFromToTo();   // SB_OD_DO
    void MoveToToFrom();   // SB_DO_OD
    void ClearFrom();
    void ClearTo();
    void NextDay();
    void AddressEdited() { saveEnabled = true; }

    TripData Trip() const;
    // Saves the trip and disables "Ulož"; then, with "Posun při uložení", the destination becomes
    // the origin for the next leg. Nothing changes but "Ulož" when the save fails.
    TripSaveResult Save(TSQLDATA &db);

    // SB_SAVE_VZDALENOST: 1041 or 1042 when the pair or the distances will not do; a stored pair
    // is replaced only when ask (text 1043, for the reverse pair 1044) says yes. Every replacement
    // and insert goes in one batch. Returns the error to show, empty when all went well.
    QString SaveDistance(TSQLDATA &db, const std::function<bool(const QString &)> &ask);
    // SB_PRIDAT: 1041 for an empty reason, 1040 when it is listed already.
    QString AddReasonToList(TSQLDATA &db);
    // SpeedButton2: the reason becomes the usual one of the destination (1041 without both).
    QString AddReasonForDestination(TSQLDATA &db);
};
