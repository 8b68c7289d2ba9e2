// Prints the first nextInt() and nextInt(4) of java.util.Random for the seeds the catalogue tests use:
// javac CatalogueRandomVectors.java && java CatalogueRandomVectors
public class CatalogueRandomVectors { public static void main(String[] a) {
  long[] seeds = {42L, -7L, 123456789L};
  for (long s : seeds) System.out.println(s + " nextInt " + new java.util.Random(s).nextInt() + " nextInt4 " + new java.util.Random(s).nextInt(4));
}}
