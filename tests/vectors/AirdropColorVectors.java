// Prize colours of an airdrop as java.util.Random draws them (expected values of
// tests/net/AdHandlerTest.cpp): seed = hash of the drop time in decimal followed by the user
// name; list picks sort the entries by value. Run: javac AirdropColorVectors.java && java AirdropColorVectors
import java.util.*;

public class AirdropColorVectors {
  static int pick(Random r, String[] entries) {
    Integer[] sorted = new Integer[entries.length];
    for (int i = 0; i < entries.length; ++i) sorted[i] = Integer.parseInt(entries[i]);
    Arrays.sort(sorted);
    return sorted[r.nextInt(sorted.length)];
  }

  public static void main(String[] args) {
    String[] colors = {"305", "101", "220", "150", "999"};
    String[] eyes = {"40", "12", "7"};
    for (String seed : new String[] {"1700000000000me", "1700000000000", "1700000123456bob"}) {
      Random r = new Random(seed.hashCode());
      StringBuilder animal = new StringBuilder("animal " + seed + ":");
      for (int i = 0; i < 4; ++i) animal.append(" ").append(pick(r, colors));
      animal.append(" eyes ").append(pick(r, eyes));
      System.out.println(animal);
      Random s = new Random(seed.hashCode());
      System.out.println("set index of 3 " + seed + ": " + s.nextInt(3));
    }
  }
}
