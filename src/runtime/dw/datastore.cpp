// The data store's rows: retrieving, inserting and deleting them, reading and setting items with
// their statuses, writing the changed rows back by key, finding, sorting and scrolling.
#include "runtime/dw/datastore.h"

#include "runtime/db/transaction.h"
#include "runtime/dw/row_context.h"
#include "runtime/script/error.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// The value as the column keeps it; false when it cannot be.
bool coerce(const Value &in, ColumnType type, Value &out)
{
    // A null is kept as null whatever the column's type, so it never fails.
    if (in.isNull()) {
        out = in;
        return true;
    }
    switch (type) {
    // Text, date and datetime columns all store the value as its text.
    case ColumnType::Char:
    case ColumnType::Date:
    case ColumnType::DateTime:
        out = Value(in.toString());
        return true;
    case ColumnType::Long:
        // Text is accepted only when IsNumber allows it, so a text such as "abc" fails here
        // instead of being stored.
        if (in.isText() && !IsNumber(in.toString()))
            return false;
        // A decimal is rounded to the nearest whole number, halves away from zero (2.5 becomes 3,
        // -2.5 becomes -3); any other value is converted as a whole number.
        out = Value(in.isDecimal() ? static_cast<long long>(std::llround(in.toDouble())) : in.toLongLong());
        return true;
    case ColumnType::Number:
        if (in.isText() && !IsNumber(in.toString()))
            return false;
        // Whole numbers keep their integer value; every other value becomes a double.
        if (in.isInteger())
            out = in;
        else
            out = Value(in.toDouble());
        return true;
    }
    // A column type the switch does not name fails.
    return false;
}

// Null sorts before every value; numbers by value, texts by their bytes.
int compareForSort(const Value &a, const Value &b)
{
    // Two nulls are equal; a single null sorts first.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Both sides are compared as doubles only when neither is text; a number against a text
    // compares their string forms.
    if (!a.isText() && !b.isText()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // std::string::compare may return any negative or positive number, so it is reduced to -1, 0
    // or 1.
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

bool DataStore::RowData::anyModified() const
{
    // True as soon as one item's flag is set; false for a row with no columns.
    return std::find(modified.begin(), modified.end(), true) != modified.end();
}

DataStore::DataStore() = default;

DataStore::DataStore(const DataObject &object) { SetDataObject(object); }

DataStore::~DataStore() = default;

void DataStore::SetDataObject(const DataObject &object)
{
    object_ = object;
    // The cached targets refer to places in the old object's objects, so they cannot outlive it.
    modifyTargets_.clear();
    rows_.clear();
    deleted_.clear();
    currentRow_ = 0;
    scrollPosition_ = 0;
    sort_.clear();
    // The new definition's sort order becomes the sort keys; its result is not checked here.
    parseSort(object_.sortOrder(), sort_);
    contentChanged();
}

long DataStore::SetTransObject(Transaction &transaction)
{
    // Only the pointer is kept, so the transaction must stay alive while Retrieve and Update use
    // it.
    transaction_ = &transaction;
    return 1;
}

long DataStore::Retrieve()
{
    // Checked before anything is cleared, so these two failures keep the current rows.
    if (!transaction_ || Trim(object_.selectText()).empty())
        return -1;
    ResultSet rs = transaction_->Query(object_.selectText());
    // Once the query has run, the old rows and pending deletions are dropped whether it succeeded
    // or not.
    rows_.clear();
    deleted_.clear();
    scrollPosition_ = 0;
    // On a failed query the store is left empty with no current row.
    if (transaction_->SQLCode != 0) {
        setCurrentRow(0);
        contentChanged();
        return -1;
    }
    const auto &columns = object_.columns();
    rows_.reserve(rs.rows.size());
    for (auto &source : rs.rows) {
        RowData row = newRow();
        // Retrieved rows count as coming from the database, so Update updates or deletes them
        // instead of inserting them.
        row.isNew = false;
        // Only columns present in both the definition and the result are filled; the rest stay
        // null, and a value that does not fit its column's type becomes null.
        for (size_t c = 0; c < columns.size() && c < source.size(); ++c)
            if (!coerce(source[c], columns[c].type, row.values[c]))
                row.values[c] = Value();
        // The snapshot as retrieved is what writeRow later uses for the row's key.
        row.original = row.values;
        rows_.push_back(std::move(row));
    }
    sortRows();
    // The first row becomes current, or 0 when the select returned none.
    setCurrentRow(rows_.empty() ? 0 : 1);
    contentChanged();
    return RowCount();
}

DataStore::RowData DataStore::newRow() const
{
    RowData row;
    const size_t n = object_.columns().size();
    row.values.resize(n);
    row.original.resize(n);
    // No item starts modified, so a new row nobody set anything in writes nothing in Update.
    row.modified.assign(n, false);
    row.isNew = true;
    return row;
}

long DataStore::InsertRow(long before)
{
    // before equal to RowCount is valid and inserts in front of the last row; 0 means append.
    if (before < 0 || before > RowCount())
        return -1;
    // With 3 rows, before 0 gives at 4 (appended) and before 2 gives at 2.
    const long at = before == 0 ? RowCount() + 1 : before;
    rows_.insert(rows_.begin() + (at - 1), newRow());
    // The first row inserted into an empty store becomes current.
    if (currentRow_ == 0)
        setCurrentRow(1);
    else if (currentRow_ >= at && before != 0)
        ++currentRow_; // the current row moved down with its data
    contentChanged();
    return at;
}

long DataStore::DeleteRow(long row)
{
    if (row == 0)
        row = currentRow_;
    if (row < 1 || row > RowCount())
        return -1;
    RowData removed = std::move(rows_[static_cast<size_t>(row - 1)]);
    rows_.erase(rows_.begin() + (row - 1));
    // Only retrieved rows are kept for Update; a row inserted and deleted again never reaches the
    // table.
    if (!removed.isNew)
        deleted_.push_back(std::move(removed));
    long current = currentRow_;
    if (current > row)
        --current; // the current row moved up with its data
    // Deleting the current row leaves its number current, which now holds the next row; past the
    // end it falls back to the last row: with 3 rows and row 3 current, deleting row 3 makes row 2
    // current, and deleting the only row gives 0.
    setCurrentRow(std::min(current, RowCount()));
    // Re-clamps the scroll position to the maximum of the now shorter list.
    SetVerticalScrollPosition(scrollPosition_);
    contentChanged();
    return 1;
}

long DataStore::Reset()
{
    rows_.clear();
    deleted_.clear();
    scrollPosition_ = 0;
    setCurrentRow(0);
    contentChanged();
    return 1;
}

long DataStore::ResetUpdate()
{
    // Pending deletions are forgotten, not written; nothing is redrawn since no value changes.
    deleted_.clear();
    for (auto &row : rows_) {
        row.isNew = false;
        row.original = row.values;
        std::fill(row.modified.begin(), row.modified.end(), false);
    }
    return 1;
}

bool DataStore::writeRow(Transaction &t, const RowData &row, bool remove)
{
    const auto &columns = object_.columns();
    const String &table = object_.updateTable();
    std::vector<Value> params;
    String sql;

    // Each key column is matched against the value as retrieved, so a row whose key the script
    // changed is still found by its old key.
    auto keyCondition = [&](String &where) {
        for (const String &key : object_.keyColumns()) {
            const int k = object_.columnNumber(key) - 1;
            where += (where.empty() ? " where " : " and ") + key + " = ?";
            params.push_back(row.original[static_cast<size_t>(k)]);
        }
    };
    // A column is updatable when its name is in the definition's updatable columns.
    auto isUpdatable = [&](size_t c) {
        const auto &u = object_.updatableColumns();
        return std::find(u.begin(), u.end(), columns[c].name) != u.end();
    };

    if (remove) {
        String where;
        keyCondition(where);
        sql = "delete from " + table + where;
    } else if (row.isNew) {
        String names, marks;
        for (size_t c = 0; c < columns.size(); ++c) {
            const bool key = std::find(object_.keyColumns().begin(), object_.keyColumns().end(), columns[c].name) !=
                             object_.keyColumns().end();
            // A new row inserts only the items set since it was inserted, and only for key or
            // updatable columns; other columns are left out of the statement.
            if (!row.modified[c] || !(key || isUpdatable(c)))
                continue;
            names += (names.empty() ? "" : ", ") + columns[c].name;
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(row.values[c]);
        }
        // A new row with nothing to insert counts as written.
        if (names.empty())
            return true;
        sql = "insert into " + table + " (" + names + ") values (" + marks + ")";
    } else {
        String sets;
        for (size_t c = 0; c < columns.size(); ++c) {
            // An existing row sets only its changed updatable columns; a changed key column that
            // is not updatable is not written.
            if (!row.modified[c] || !isUpdatable(c))
                continue;
            sets += (sets.empty() ? "" : ", ") + columns[c].name + " = ?";
            params.push_back(row.values[c]);
        }
        if (sets.empty())
            return true;
        String where;
        keyCondition(where);
        sql = "update " + table + " set " + sets + where;
    }
    // The values are bound as parameters, never put into the statement's text.
    t.Execute(sql, params);
    if (t.SQLCode != 0)
        return false;
    // The row count is checked only for updates and deletes; an insert succeeds on SQLCode alone.
    if (!row.isNew && t.SQLNRows != 1) {
        // The row is gone from the table or its key is not unique: writing
        // it would change some other row or nothing at all.
        t.SQLCode = -1;
        t.SQLErrText = "Row changed between retrieve and update.";
        return false;
    }
    return true;
}

long DataStore::Update(bool accept, bool resetFlags)
{
    // Each of these refuses before any statement runs: AcceptText failing, no transaction, no
    // update table or no key columns.
    if ((accept && AcceptText() != 1) || !transaction_ || object_.updateTable().empty() || object_.keyColumns().empty())
        return -1;
    Transaction &t = *transaction_;
    // Every row is written or none is. A commit the database refuses
    // (another program's lock, a full disk) takes the rows back too, so no
    // transaction stays open for the program's later statements to wait in
    // uncommitted. Inside a caller's scope, the caller's commit stores them.
    TransactionScope writes(t);
    // A scope that did not open counts as a failure, and no statement is run.
    bool ok = writes.IsOpen();
    // Deletions go first, then updates and inserts in row order; once ok is false every later row
    // is skipped.
    for (const auto &row : deleted_)
        if (ok && !row.isNew)
            ok = writeRow(t, row, true);
    for (const auto &row : rows_)
        if (ok && row.anyModified())
            ok = writeRow(t, row, false);
    // A failed statement or a refused commit both give -1 with SQLNRows set to 0, and the statuses
    // and pending deletions stay as they were.
    if (!ok || !writes.Commit()) {
        t.SQLNRows = 0;
        return -1; // SQLCode and SQLErrText tell why
    }
    if (resetFlags)
        ResetUpdate();
    return 1;
}

const DataStore::RowData &DataStore::rowAt(long row, std::source_location where) const
{
    // A row outside 1 to RowCount is raised as InvalidRowOrColumn with the caller's location.
    if (row < 1 || row > RowCount())
        Raise(ErrorNumber::InvalidRowOrColumn, where);
    return rows_[static_cast<size_t>(row - 1)];
}

int DataStore::columnIndex(const String &column, std::source_location where) const
{
    const int n = object_.columnNumber(column);
    // columnNumber gives 0 for a name the definition lacks; otherwise the 1-based number becomes a
    // 0-based index.
    if (n == 0)
        Raise(ErrorNumber::InvalidRowOrColumn, where);
    return n - 1;
}

int DataStore::columnIndex(int column, std::source_location where) const
{
    if (column < 1 || column > static_cast<int>(object_.columns().size()))
        Raise(ErrorNumber::InvalidRowOrColumn, where);
    return column - 1;
}

Value DataStore::GetItem(long row, const String &column, std::source_location where) const
{
    const int c = columnIndex(column, where);
    return rowAt(row, where).values[static_cast<size_t>(c)];
}

Value DataStore::GetItem(long row, int column, std::source_location where) const
{
    const int c = columnIndex(column, where);
    return rowAt(row, where).values[static_cast<size_t>(c)];
}

// The item read where it lies, not copied first.
String DataStore::GetItemString(long row, const String &column, std::source_location where) const
{
    const int c = columnIndex(column, where);
    return rowAt(row, where).values[static_cast<size_t>(c)].toString();
}
String DataStore::GetItemString(long row, int column, std::source_location where) const
{
    const int c = columnIndex(column, where);
    return rowAt(row, where).values[static_cast<size_t>(c)].toString();
}
double DataStore::GetItemNumber(long row, const String &column, std::source_location where) const
{
    // Goes through GetItem, which returns a copy of the Value before it is converted.
    return GetItem(row, column, where).toDouble();
}
double DataStore::GetItemNumber(long row, int column, std::source_location where) const
{
    return GetItem(row, column, where).toDouble();
}

long DataStore::setItemAt(long row, int index, const Value &value, std::source_location where)
{
    // Called only for its range check, which raises for a row that does not exist; the row is then
    // taken for writing.
    rowAt(row, where);
    RowData &r = rows_[static_cast<size_t>(row - 1)];
    Value stored;
    // A value that does not fit leaves both the item and its flag as they were.
    if (!coerce(value, object_.columns()[static_cast<size_t>(index)].type, stored))
        return -1;
    r.values[static_cast<size_t>(index)] = stored;
    // The flag is set even when the new value equals the old one.
    r.modified[static_cast<size_t>(index)] = true;
    contentChanged();
    return 1;
}

long DataStore::SetItem(long row, const String &column, const Value &value, std::source_location where)
{
    const int c = columnIndex(column, where);
    return setItemAt(row, c, value, where);
}

long DataStore::SetItem(long row, int column, const Value &value, std::source_location where)
{
    const int c = columnIndex(column, where);
    return setItemAt(row, c, value, where);
}

ItemStatus DataStore::GetItemStatus(long row, const String &column, std::source_location where) const
{
    // A blank or empty name asks for the status of the whole row.
    if (Trim(column).empty())
        return GetItemStatus(row, 0, where);
    // The name becomes a 1-based number for the other overload, which converts it back.
    return GetItemStatus(row, columnIndex(column, where) + 1, where);
}

ItemStatus DataStore::GetItemStatus(long row, int column, std::source_location where) const
{
    const RowData &r = rowAt(row, where);
    // Column 0 gives the row's status: New or NewModified for an inserted row, otherwise
    // NotModified or DataModified.
    if (column == 0) {
        if (r.isNew)
            return r.anyModified() ? ItemStatus::NewModified : ItemStatus::New;
        return r.anyModified() ? ItemStatus::DataModified : ItemStatus::NotModified;
    }
    const int c = columnIndex(column, where);
    // An item's status is only NotModified or DataModified, even in an inserted row.
    return r.modified[static_cast<size_t>(c)] ? ItemStatus::DataModified : ItemStatus::NotModified;
}

Value DataStore::EvaluateFor(const String &expression, long row) const
{
    // The expression is parsed again on every call, and its errors are not caught here.
    return Expression::Parse(expression)->evaluate(RowContext(*this, row));
}

long DataStore::Find(const String &expression, long start, long end) const
{
    std::shared_ptr<const Expression> e;
    try {
        e = Expression::Parse(expression);
    } catch (const ExpressionError &) {
        // Bad syntax gives -1 even when there are no rows to search.
        return -1;
    }
    const long n = RowCount();
    if (n == 0)
        return 0;
    // The direction is taken from the arguments before clamping, and clamping to 1..n keeps their
    // order, so it never reverses.
    const long step = end >= start ? 1 : -1;
    // Out-of-range bounds are clamped: Find(e, 0, 100) on 10 rows searches rows 1 to 10.
    start = std::clamp(start, 1L, n);
    end = std::clamp(end, 1L, n);
    try {
        // Both ends are included and the loop stops on end: start 5, end 2 visits rows 5, 4, 3 and
        // 2.
        for (long row = start;; row += step) {
            if (IsTrue(e->evaluate(RowContext(*this, row))))
                return row;
            if (row == end)
                break;
        }
    } catch (const ExpressionError &) {
        // An error evaluating any row fails the whole search.
        return -1;
    }
    return 0;
}

bool DataStore::parseSort(const String &order, std::vector<SortKey> &keys) const
{
    keys.clear();
    String rest = order;
    // The order is split at commas and empty pieces are skipped, so "a,,b" gives two keys.
    while (!Trim(rest).empty()) {
        const size_t comma = rest.find(',');
        String part = Trim(rest.substr(0, comma));
        rest = comma == std::string::npos ? String() : rest.substr(comma + 1);
        if (part.empty())
            continue;
        bool descending = false;
        // Text after the first blank is the direction; only A or D, in either case, is allowed,
        // and anything else fails the whole order.
        const size_t blank = part.find(' ');
        if (blank != std::string::npos) {
            const String dir = Upper(Trim(part.substr(blank + 1)));
            if (dir != "A" && dir != "D")
                return false;
            descending = dir == "D";
            part = part.substr(0, blank);
        }
        // "#n" names a column by its number, anything else by its name.
        const int column = part[0] == '#' ? static_cast<int>(Long(part.substr(1))) : object_.columnNumber(part);
        if (column < 1 || column > static_cast<int>(object_.columns().size()))
            return false;
        keys.push_back({column - 1, descending});
    }
    return true;
}

long DataStore::SetSort(const String &order)
{
    std::vector<SortKey> keys;
    // Parsed into a local, so a bad order leaves the current keys untouched.
    if (!parseSort(order, keys))
        return -1;
    // The rows are not reordered here; Sort or the next Retrieve does that.
    sort_ = keys;
    object_.sort(order);
    return 1;
}

long DataStore::Sort()
{
    sortRows();
    contentChanged();
    return 1;
}

void DataStore::sortRows()
{
    // Without sort keys the rows keep their current order.
    if (sort_.empty())
        return;
    // Stable, so rows equal on every key keep their relative order.
    std::stable_sort(rows_.begin(), rows_.end(), [this](const RowData &a, const RowData &b) {
        for (const SortKey &k : sort_) {
            const int c = compareForSort(a.values[static_cast<size_t>(k.column)], b.values[static_cast<size_t>(k.column)]);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

long DataStore::SetSQLSelect(const String &sql)
{
    if (Trim(sql).empty())
        return -1;
    // Only the text is stored; the rows stay until the next Retrieve.
    object_.select(sql);
    return 1;
}

void DataStore::setCurrentRow(long row)
{
    // rowFocusChanged is called only when the current row really changes.
    if (row == currentRow_)
        return;
    currentRow_ = row;
    rowFocusChanged(row);
}

long DataStore::SetRow(long row)
{
    if (row < 1 || row > RowCount())
        return -1;
    setCurrentRow(row);
    contentChanged();
    return 1;
}

long DataStore::ScrollToRow(long row)
{
    if (row < 1)
        return -1;
    // An empty store succeeds without changing anything.
    if (RowCount() == 0)
        return 1;
    row = std::min(row, RowCount());
    setCurrentRow(row);
    const DataObject &o = object_;
    const long detail = o.bandHeight(Band::Detail);
    // Every row has the detail band's height, so row n starts at (n-1)*height: with height 20, row
    // 5 starts at 80.
    const long top = (row - 1) * detail;
    const long visible = visibleDetailHeight();
    // Scrolls only as far as needed: to the row's top when it lies above the view, else just
    // enough to show its bottom; with 60 visible and position 0, row 5 needs 80+20-60 = 40.
    if (top < scrollPosition_)
        SetVerticalScrollPosition(top);
    else if (top + detail > scrollPosition_ + visible)
        SetVerticalScrollPosition(top + detail - visible);
    contentChanged();
    return 1;
}

int DataStore::visibleDetailHeight() const
{
    // This covers all rows plus the summary band, the same height VerticalScrollMaximum scrolls
    // over, so with this version the maximum is 0.
    return static_cast<int>(RowCount()) * object_.bandHeight(Band::Detail) + object_.bandHeight(Band::Summary);
}

long DataStore::VerticalScrollMaximum() const
{
    const long scrollable = static_cast<long>(RowCount()) * object_.bandHeight(Band::Detail) + object_.bandHeight(Band::Summary);
    return std::max(0L, scrollable - visibleDetailHeight());
}

void DataStore::SetVerticalScrollPosition(long position)
{
    // The position is kept within 0 to the maximum; an unchanged position calls no notifications.
    position = std::clamp(position, 0L, VerticalScrollMaximum());
    if (position == scrollPosition_)
        return;
    scrollPosition_ = position;
    scrolled(position);
    contentChanged();
}

} // namespace runtime
