#pragma once
// Procedures several windows of the customer library share: the recycle bin of cards,
// the default card box, photo clean-up, sort orders, the quote check, opening documents
// and links, dialling, and the code and city lookups of the card fields.
#include <QString>
#include <cstdint>

class QComboBox;

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// Moves the cards meeting condition ("" all cards, else a text beginning " Where ")
// into cards_del with every column both tables have, in one transaction. True when
// moved; false after "删除操作取消！", with nothing moved.
bool moveToRecycle(const QString& condition);
bool moveToRecycle(db::Connection& conn, const QString& condition);

// The 33 base card columns, comma-separated.
QString getCardFields();

// The statement that inserts box 1 "CardBox No.1".
QString getDefaultBoxSql();

// Removes the photos whose card is neither in cards nor in cards_del. Throws db::Error.
void cleanCardPhotos();
void cleanCardPhotos(db::Connection& conn);

// The ORDER BY columns of the card list's sort index; "" for none.
QString getOrderBy(int16_t index);

// True when the text holds no single quote; otherwise text 183 and false.
bool checkNoQuote(const QString& text);

// Opens a file or folder that exists, an http(s) address or a mailto: link with the
// desktop's program. Anything else is refused: false.
bool openFileByShell(const QString& text);

// Has the users control dial the number.
void dialPhone(const QString& number);

// Lists of the card fields: the names of a brief type in code order, the provinces of a
// country, the cities of a province. The combo's typed text stays (getBriefList: when
// not empty). Throw db::Error.
void getBriefList(QComboBox& combo, const QString& briefType);
void getProvinceList(QComboBox& combo, const QString& country);
void getCityList(QComboBox& combo, const QString& province);
// The telephone area code of the first city of that name; postcode gets its postcode.
// Both "" when there is none.
QString getCityCode(const QString& cityName, QString& postcode);

// The code a new name of the brief type gets: the greatest numeric code + 1 at that
// code's width (3 when there is none), one digit more when it outgrows the width, and
// never a code in use. "" when no code of at most 8 characters is left.
QString nextBriefCode(db::Connection& conn, const QString& briefType);
// A name typed into a code combo that is not in its list: after Yes to "[name]: " +
// text 151, stored as the next code of the type and added to the list.
void addBriefItem(QComboBox& combo, const QString& briefType);
// A city typed into a city combo that the city table lacks for the province: after Yes
// to "[province] - [city]: " + text 152, stored under the current country.
void addCityItem(QComboBox& combo, const QString& province);

// One request to the code-table control: 1 brief-type window, 2 code picker of the type,
// 3 condition search on table text, 4 city window on province text, 5 column settings
// of table text. The chosen type code (1), code name (2), WHERE text (3), table name
// (5); "" otherwise or when given up.
QString gotoBrief(const QString& text, const QString& briefType, int request);

// Tells the user that this function is not provided yet.
void showNotProvided();

// Opens the card window on a box (-1 all) in a start state.
void openCardWindow(int boxID, int cardState);

}  // namespace zk_Kh_Ocx
