#pragma once
#include <QString>

class TSQLDATA;

// The statement through which the task list and the task exports read tasks. The category
// filter works as for events (eventquery.h): in main-category mode a task is listed when its
// main category is selected, in any-category mode when any of its categories is; a task without
// a main category (or, in any-category mode, without any category) is always listed. The read
// filter of the current user always applies. Only conditions that exist are joined, so an empty
// category list never leaves a bare "and" behind the "where".
//
// With columns: the whole SELECT ordered by due date, due time and title. Without: only the
// joins and the where part, the extra condition a list of "ukoly" receives.
QString TaskQuery(const QString &columns, const QString &categoryList, bool mainCategoryMode);

// The columns of a line of the task list: key, due date, due time, active flag, main category
// colour and name, title.
QString TaskListColumns();
