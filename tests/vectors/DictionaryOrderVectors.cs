// Prints the enumeration order of the runtime's Dictionary after a fixed script of adds, sets and
// removes: the order ordered maps of game dictionaries must reproduce. One line per step:
// "<step>\t<k1,k2,...>".
using System;
using System.Collections.Generic;

class DictionaryOrderVectors {
  static void Show(string step, Dictionary<string, int> d) {
    Console.WriteLine(step + "\t" + string.Join(",", d.Keys));
  }
  static void Main() {
    var d = new Dictionary<string, int>();
    foreach (var k in new[] {"a", "b", "c", "d", "e"}) d[k] = 1;
    Show("add a b c d e", d);
    d["b"] = 2;
    Show("set b", d);
    d.Remove("b");
    Show("remove b", d);
    d["f"] = 1;
    Show("add f", d);
    d.Remove("a");
    d.Remove("d");
    Show("remove a d", d);
    d["g"] = 1;
    Show("add g", d);
    d["h"] = 1;
    Show("add h", d);
    d["i"] = 1;
    Show("add i", d);
    d.Remove("i");
    d.Remove("zz");
    Show("remove i zz", d);
    d.Clear();
    d["j"] = 1;
    d["k"] = 1;
    Show("clear add j k", d);
  }
}
