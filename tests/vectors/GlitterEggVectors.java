// The glitter-rainbow egg's pattern as java.util.Random draws it (expected values of
// tests/world/machines/DinoEggHatchingTest.cpp): seed = hash of the three colour def ids joined
// without separator; the texture offset y is the first float, the scale min + second float ×
// (max − min) with the default range (1, 4). Run: javac GlitterEggVectors.java && java GlitterEggVectors
import java.util.*;

public class GlitterEggVectors {
  public static void main(String[] args) {
    String[][] looks = {{"1201", "1305", "1420"}, {"7001", "7002", "7003"}, {"-1", "-1", "-1"}};
    for (String[] look : looks) {
      String joined = look[0] + look[1] + look[2];
      Random r = new Random(joined.hashCode());
      float y = r.nextFloat();
      float s = 1f + r.nextFloat() * (4f - 1f);
      System.out.println(joined + " hash " + joined.hashCode() + " offsetY " + Float.toHexString(y) + " (" + y + ") scale "
                         + Float.toHexString(s) + " (" + s + ")");
    }
  }
}
