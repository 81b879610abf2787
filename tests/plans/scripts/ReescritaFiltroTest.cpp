// The rewrites of reused conditions: what each does to program text, and that none of them
// reaches into a quoted value (a species, series or screen value holding the very words they
// look for). The merged item and product tax-situation condition is also run over stored entries
// in FiltroTest; here its text rules.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plans/scripts/ReescritaFiltro.h"

namespace escrita {
namespace ReescritaFiltroTest {

// One piece of a test text: program text (a literal of the source) or a quoted value.
struct TCasoValor {
  const char* Texto;
};
constexpr TTextoSQL::TTrecho cSemPrograma("");
struct TCasoParte {
  template <size_t N>
  consteval TCasoParte(const char (&prTexto)[N]) : Programa(prTexto) {}
  constexpr TCasoParte(TCasoValor prValor) : Programa(cSemPrograma), Valor(prValor.Texto) {}
  TTextoSQL::TTrecho Programa;
  const char* Valor = nullptr;
};
constexpr TCasoValor Q(const char* prValor) { return TCasoValor{prValor}; }

TTextoSQL T(std::initializer_list<TCasoParte> prPartes) {
  TTextoSQL w;
  for (const TCasoParte& p : prPartes)
    if (p.Valor)
      w.Literal(p.Valor);
    else
      w << p.Programa;
  return w;
}

using TReescrita = std::function<TTextoSQL(const TTextoSQL&)>;

TEST(ReescritaFiltro, CadaReescritaSoNoTextoDoPrograma) {
  const TReescrita wWhere = WhereComoAnd, wLan = WhereSobreLan, wCab = ParteCabecalhoFiltItens,
                   wNat = fRemoveCODNAT, wCST = UneCSTICMSItemProduto;
  const TReescrita wSemLanfil = [](const TTextoSQL& t) { return TrocaForaDeLiterais(t, "lanfil.", ""); };
  const TReescrita wRedZ = [](const TTextoSQL& t) {
    return TrocaForaDeLiteraisSemCaixa(t, "REDZ.", TTextoSQL("MOV."));
  };
  struct {
    const char* Caso;
    TReescrita Reescrita;
    TTextoSQL Entrada;
    std::string Esperado;
  } wCasos[] = {
      {"where as and, everywhere", wWhere, T({"where a = 1 where b = 2"}), "and a = 1 and b = 2"},
      {"a value holding where", wWhere, T({"where lanfil.BDESPECIE = ", Q("where")}), "and lanfil.BDESPECIE = 'where'"},
      {"lanfil. on lan", wLan, T({"where lanfil.a = 1 and lanfil.b = ", Q("lanfil.x where")}),
       "and lan.a = 1 and lan.b = 'lanfil.x where'"},
      {"a value with a doubled quote", wLan, T({"where lanfil.a = ", Q("x' where lanfil.'")}),
       "and lan.a = 'x'' where lanfil.'''"},
      {"REDZ. in any case, not in a value", wRedZ, T({"where redZ.a = 1 and REDZ.b = ", Q("redz.x")}),
       "where MOV.a = 1 and MOV.b = 'redz.x'"},
      {"lanfil. removed", wSemLanfil, T({"and lanfil.a = ", Q("lanfil.")}), "and a = 'lanfil.'"},
      {"item section cut", wCab, T({"where a = 1 /*FiltItens*/ and (I.BDCODNAT = 5) /*FiltItens*/ and b = 2"}),
       "where a = 1  and b = 2"},
      {"a lone marker removed", wCab, T({"where a = 1 /*FiltItens*/ and c = 3"}), "where a = 1  and c = 3"},
      {"no marker: no header part", wCab, T({"where a = 1"}), ""},
      {"a marker inside a value is no marker", wCab, T({"where a = ", Q("/*FiltItens*/")}), ""},
      {"markers around a value", wCab,
       T({"where a = ", Q("/*FiltItens*/"), " /*FiltItens*/ and (I.BDCODNAT = 5) /*FiltItens*/"}),
       "where a = '/*FiltItens*/' "},
      {"nature condition cut with its and", wNat,
       T({"and a = 1 /*FiltItens*/ and (I.BDCODNAT = 5102000) /*FiltItens*/ "}),
       "and a = 1 /*FiltItens*/ /*FiltItens*/ "},
      {"nature in any case", wNat, T({"and a = 1 and (i.bdCodNat = 5) and b = 2"}), "and a = 1 and b = 2"},
      {"no nature", wNat, T({"and a = 1 and (b = 2)"}), "and a = 1 and (b = 2)"},
      {"a nature word inside a value", wNat, T({"and (a = ", Q("x) or (BDCODNAT"), ")"}),
       "and (a = 'x) or (BDCODNAT')"},
      {"the cut never starts inside a value", wNat, T({"and s = ", Q("abcdef"), "(BDCODNAT = 1) and c = 2"}),
       "and s = 'abcdef' and c = 2"},
      {"item and product CST merged", wCST,
       T({" and (A = 1) and (itens.bdcodcsticms = 10) and (itens.bdcodnat = 5) and (pro.bdcodcsticms = 20) and "
          "((pro.bdcodprod = 7) )"}),
       " and (A = 1) and (itens.bdcodnat = 5) and ((pro.bdcodprod = 7) ) and  (((pro.bdchave is null) and "
       "(itens.bdcodcsticms = 10)) or ((pro.bdchave is not null) and (pro.bdcodcsticms = 20))) "},
      {"both CSTs last of their parts", wCST, T({" and (A = 1) and (itens.bdcodcsticms = 10) and (pro.bdcodcsticms = 20)"}),
       " and (A = 1) and  (((pro.bdchave is null) and (itens.bdcodcsticms = 10)) or ((pro.bdchave is not null) and "
       "(pro.bdcodcsticms = 20))) "},
      {"the product CST alone stays", wCST, T({" and (A = 1) and (pro.bdcodcsticms = 20)"}),
       " and (A = 1) and (pro.bdcodcsticms = 20)"},
      {"an item CST only inside a value", wCST,
       T({" and (upper(lan.bdserie) = ", Q("itens.bdcodcsticms = 1"), ") and (pro.bdcodcsticms = 20)"}),
       " and (upper(lan.bdserie) = 'itens.bdcodcsticms = 1') and (pro.bdcodcsticms = 20)"},
  };
  for (const auto& c : wCasos) EXPECT_EQ(c.Reescrita(c.Entrada).Texto(), c.Esperado) << c.Caso;
}

}  // namespace ReescritaFiltroTest
}  // namespace escrita
