// Prints test vectors of java.util.Random and String.hashCode.
// Run: java JavaRandomVectors.java > java_random_vectors.txt
// Line form: seed <TAB> operation <TAB> results separated by ','.  Hash lines: "hash" <TAB> hex UTF-16 units <TAB> hash.
import java.util.Random;

public class JavaRandomVectors {
  public static void main(String[] args) {
    long[] seeds = {0L, 1L, 42L, -1L, 12345L, Long.MIN_VALUE, Long.MAX_VALUE, 0x5DEECE66DL, 281474976710655L, -987654321987L};
    int[] bounds = {1, 2, 3, 7, 10, 16, 100, 1000, 1 << 30, (1 << 30) + 1, Integer.MAX_VALUE};
    StringBuilder out = new StringBuilder();
    for (long seed : seeds) {
      Random r = new Random(seed);
      out.append(seed).append("\tnextInt\t").append(join(20, () -> Integer.toString(r.nextInt()))).append('\n');
      for (int b : bounds) {
        Random rb = new Random(seed);
        out.append(seed).append("\tnextInt:").append(b).append('\t').append(join(20, () -> Integer.toString(rb.nextInt(b)))).append('\n');
      }
      Random rl = new Random(seed);
      out.append(seed).append("\tnextLong\t").append(join(10, () -> Long.toString(rl.nextLong()))).append('\n');
      Random rz = new Random(seed);
      out.append(seed).append("\tnextBoolean\t").append(join(20, () -> rz.nextBoolean() ? "1" : "0")).append('\n');
      Random rf = new Random(seed);
      out.append(seed).append("\tnextFloat\t").append(join(10, () -> Integer.toHexString(Float.floatToRawIntBits(rf.nextFloat())))).append('\n');
      Random rd = new Random(seed);
      out.append(seed).append("\tnextDouble\t").append(join(10, () -> Long.toHexString(Double.doubleToRawLongBits(rd.nextDouble())))).append('\n');
      Random rg = new Random(seed);
      out.append(seed).append("\tnextGaussian\t").append(join(10, () -> Long.toHexString(Double.doubleToRawLongBits(rg.nextGaussian())))).append('\n');
      // Mixed sequence: the state carries across operations.
      Random rm = new Random(seed);
      out.append(seed).append("\tmixed\t").append(rm.nextInt(7)).append(',').append(rm.nextInt()).append(',')
         .append(rm.nextInt(64)).append(',').append(rm.nextLong()).append(',').append(rm.nextBoolean() ? 1 : 0).append(',')
         .append(rm.nextInt(1000)).append('\n');
    }
    String[] texts = {"", "abc", "a", "Hello, world", "polygenelubricants", "ÄÖÜ straße", "日本語", "😀 emoji", "GhostRainbowWolf_2024_Event_Seed_Text_Long_Enough_To_Wrap"};
    for (String t : texts) {
      StringBuilder hex = new StringBuilder();
      for (int i = 0; i < t.length(); i++) { if (i > 0) hex.append(' '); hex.append(String.format("%04X", (int) t.charAt(i))); }
      out.append("hash\t").append(hex).append('\t').append(t.hashCode()).append('\n');
    }
    System.out.print(out);
  }
  interface S { String get(); }
  static String join(int n, S s) {
    StringBuilder b = new StringBuilder();
    for (int i = 0; i < n; i++) { if (i > 0) b.append(','); b.append(s.get()); }
    return b.toString();
  }
}
