// Prints draws of the base library's seeded generator for several seeds.
// Build and run with Mono:  mcs SeededRandomVectors.cs && mono SeededRandomVectors.exe > seeded_random_vectors.txt
// Line form: seed <TAB> form <TAB> arguments (comma-separated, may be empty) <TAB> results (comma-separated)
// Forms: N (Next()), M (Next(max)), R (Next(min, max)), D (NextDouble as the double's bits in hex).
using System;
using System.Text;

class SeededRandomVectors {
  static void Main() {
    int[] seeds = { 0, 1, 42, -7, 123456789, int.MaxValue, int.MinValue };
    var sb = new StringBuilder();
    foreach (int seed in seeds) {
      var r = new Random(seed);
      sb.Append(seed).Append("\tN\t\t");
      for (int i = 0; i < 20; ++i) sb.Append(i == 0 ? "" : ",").Append(r.Next());
      sb.Append('\n');
      r = new Random(seed);
      sb.Append(seed).Append("\tM\t10\t");
      for (int i = 0; i < 20; ++i) sb.Append(i == 0 ? "" : ",").Append(r.Next(10));
      sb.Append('\n');
      r = new Random(seed);
      sb.Append(seed).Append("\tR\t-5,5\t");
      for (int i = 0; i < 20; ++i) sb.Append(i == 0 ? "" : ",").Append(r.Next(-5, 5));
      sb.Append('\n');
      r = new Random(seed);
      sb.Append(seed).Append("\tR\t-2000000000,2000000000\t");
      for (int i = 0; i < 20; ++i) sb.Append(i == 0 ? "" : ",").Append(r.Next(-2000000000, 2000000000));
      sb.Append('\n');
      r = new Random(seed);
      sb.Append(seed).Append("\tD\t\t");
      for (int i = 0; i < 10; ++i)
        sb.Append(i == 0 ? "" : ",").Append(BitConverter.DoubleToInt64Bits(r.NextDouble()).ToString("X16"));
      sb.Append('\n');
    }
    Console.Write(sb.ToString());
  }
}
