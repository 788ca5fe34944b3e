# SPDX-License-Identifier: MIT
# Prints the accessible tree of one application as a screen reader reads it over AT-SPI: one line per object,
# indented by its depth, "role | name | description | the names of the objects it is labelled by".
import sys

import pyatspi


def labels_of(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def walk(accessible, depth, lines):
    lines.append("%s%s | %s | %s | %s" % ("  " * depth, accessible.getRoleName(), accessible.name,
                                          accessible.description, ",".join(labels_of(accessible))))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    lines = []
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.name == sys.argv[1]:
            walk(application, 0, lines)
    print("\n".join(lines))


main()
