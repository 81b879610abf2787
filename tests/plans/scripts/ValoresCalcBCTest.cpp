// The amounts a composed base reads by name: the 27 amounts and 26 column texts in their declared
// order, each name bound to its own field, 0 in a new object, the "not supplied" marker kept, and
// the importer's freight and toll record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plans/scripts/ValoresCalcBC.h"

namespace escrita {
namespace ValoresCalcBCTest {

// The declared order and, for each amount, its field (the quantity is text).
struct TCampo {
  const char* Nome;
  Currency TValoresCalcBC::*Campo;
};
const TCampo cCampos[] = {
    {"VlrNFPROD", &TValoresCalcBC::VlrNFPROD},
    {"VlrDESPACE", &TValoresCalcBC::VlrDESPACE},
    {"VlrFRETE", &TValoresCalcBC::VlrFRETE},
    {"VlrIPI", &TValoresCalcBC::VlrIPI},
    {"VlrST", &TValoresCalcBC::VlrST},
    {"VALNTRIBST", &TValoresCalcBC::VALNTRIBST},
    {"ICMSRETENT", &TValoresCalcBC::ICMSRETENT},
    {"VlrREDBC", &TValoresCalcBC::VlrREDBC},
    {"VlrDESC", &TValoresCalcBC::VlrDESC},
    {"VlrABATNT", &TValoresCalcBC::VlrABATNT},
    {"VlrBASEISS", &TValoresCalcBC::VlrBASEISS},
    {"VlrICMS", &TValoresCalcBC::VlrICMS},
    {"VlrISS", &TValoresCalcBC::VlrISS},
    {"VlrPedagio", &TValoresCalcBC::VlrPedagio},
    {"VlrBCICMSST", &TValoresCalcBC::VlrBCICMSST},
    {"VlrICMSSTRet", &TValoresCalcBC::VlrICMSSTRet},
    {"VlrICMSEfetivo", &TValoresCalcBC::VlrICMSEfetivo},
    {"VlrVlrSEGURO", &TValoresCalcBC::VlrVlrSEGURO},
    {"VlrFCP", &TValoresCalcBC::VlrFCP},
    {"VlrICMSCONC", &TValoresCalcBC::VlrICMSCONC},
    {"VlrBCICMS", &TValoresCalcBC::VlrBCICMS},
    {"VlrICMSOriginal", &TValoresCalcBC::VlrICMSOriginal},
    {"VlrIPIOriginal", &TValoresCalcBC::VlrIPIOriginal},
    {"VlrQtd", nullptr},
    {"VlrICMSMONORETANT", &TValoresCalcBC::VlrICMSMONORETANT},
    {"VlrICMSMONO", &TValoresCalcBC::VlrICMSMONO},
    {"VlrICMSDIFAL", &TValoresCalcBC::VlrICMSDIFAL},
};

Currency Direto(const TValoresCalcBC& prValores, const TCampo& prCampo) {
  return prCampo.Campo ? prValores.*prCampo.Campo : Currency::Parse(prValores.VlrQtd);
}

// Distinct amounts per position, so that a name bound to a neighbour's field shows.
Currency Distinto(size_t prIndice) { return Currency::FromRaw(static_cast<int64_t>(prIndice + 1) * 12500 + 1); }

TEST(ValoresCalcBC, AmountsAreListedInDeclaredOrder) {
  const auto wPropriedades = TValoresCalcBC::Propriedades();
  ASSERT_EQ(wPropriedades.size(), std::size(cCampos));
  for (size_t i = 0; i < wPropriedades.size(); ++i) EXPECT_EQ(wPropriedades[i].Nome, cCampos[i].Nome) << i;
}

TEST(ValoresCalcBC, EachNameReadsAndWritesItsOwnField) {
  // Written by name, read from the field.
  TValoresCalcBC wPorNome;
  for (size_t i = 0; i < std::size(cCampos); ++i) ASSERT_TRUE(wPorNome.SetValor(cCampos[i].Nome, Distinto(i)));
  for (size_t i = 0; i < std::size(cCampos); ++i) EXPECT_EQ(Direto(wPorNome, cCampos[i]), Distinto(i)) << cCampos[i].Nome;

  // Written in the field, read by name.
  TValoresCalcBC wDireto;
  for (size_t i = 0; i < std::size(cCampos); ++i) {
    if (cCampos[i].Campo)
      wDireto.*cCampos[i].Campo = Distinto(i);
    else
      wDireto.SetVlrQtd(Distinto(i).ToString('.'));
  }
  for (size_t i = 0; i < std::size(cCampos); ++i) {
    Currency w;
    ASSERT_TRUE(wDireto.GetValor(cCampos[i].Nome, w));
    EXPECT_EQ(w, Distinto(i)) << cCampos[i].Nome;
  }
}

TEST(ValoresCalcBC, NewObjectReadsZeroAndTheNotSuppliedMarkerIsKept) {
  TValoresCalcBC w;
  for (const TCampo& c : cCampos) {
    Currency v = Currency(7);
    ASSERT_TRUE(w.GetValor(c.Nome, v));
    EXPECT_EQ(v, Currency()) << c.Nome;
  }
  // An importer that has no freight says so; the resolver must be able to tell it from 0.
  ASSERT_TRUE(w.SetValor("VlrFRETE", TValoresCalcBC::NaoInformado));
  ASSERT_TRUE(w.SetValor("VlrQtd", TValoresCalcBC::NaoInformado));
  Currency v;
  w.GetValor("VlrFRETE", v);
  EXPECT_EQ(v, Currency(-1));
  w.GetValor("VlrQtd", v);
  EXPECT_EQ(v, Currency(-1));
}

TEST(ValoresCalcBC, NamesIgnoreCaseAndOtherNamesAreNotAmounts) {
  TValoresCalcBC w;
  w.VlrICMSDIFAL = Currency(3);
  Currency v;
  EXPECT_TRUE(w.GetValor("vlricmsdifal", v));
  EXPECT_EQ(v, Currency(3));
  // The base-composition columns are named after the amounts, not the amounts themselves.
  for (const char* wNome : {"bdSOMAFRETE", "VlrSEGURO", "VlrDESCONTO", ""}) {
    v = Currency(9);
    EXPECT_FALSE(w.GetValor(wNome, v)) << wNome;
    EXPECT_EQ(v, Currency(9)) << wNome;
    EXPECT_FALSE(w.SetValor(wNome, Currency(1))) << wNome;
  }
}

TEST(ValoresCalcBC, QuantityTextReadsAsANumberOrZero) {
  struct TCaso {
    const char* Texto;
    Currency Esperado;
  };
  const TCaso cCasos[] = {
      {"12,5", Currency::FromRaw(125000)},
      {" 3.2500 ", Currency::FromRaw(32500)},
      {"0,00015", Currency::FromRaw(2)},
      {"", Currency()},
      {"doze", Currency()},
  };
  for (const TCaso& c : cCasos) {
    TValoresCalcBC w;
    w.SetVlrQtd(c.Texto);
    Currency v = Currency(5);
    ASSERT_TRUE(w.GetValor("VlrQtd", v));
    EXPECT_EQ(v, c.Esperado) << c.Texto;
  }
}

TEST(ValoresCalcBCSql, TextsAreListedInDeclaredOrderEachBoundToItsField) {
  const std::vector<std::pair<const char*, TTextoSQL TValoresCalcBCSql::*>> cTextos = {
      {"VlrNFPROD", &TValoresCalcBCSql::VlrNFPROD},
      {"VlrDESPACE", &TValoresCalcBCSql::VlrDESPACE},
      {"VlrFRETE", &TValoresCalcBCSql::VlrFRETE},
      {"VlrIPI", &TValoresCalcBCSql::VlrIPI},
      {"VlrST", &TValoresCalcBCSql::VlrST},
      {"VlrREDBC", &TValoresCalcBCSql::VlrREDBC},
      {"VlrDESC", &TValoresCalcBCSql::VlrDESC},
      {"VlrBASEISS", &TValoresCalcBCSql::VlrBASEISS},
      {"VlrICMS", &TValoresCalcBCSql::VlrICMS},
      {"VlrDESCONTO", &TValoresCalcBCSql::VlrDESCONTO},
      {"VlrAbatnt", &TValoresCalcBCSql::VlrAbatnt},
      {"VlrISS", &TValoresCalcBCSql::VlrISS},
      {"VlrPedagio", &TValoresCalcBCSql::VlrPedagio},
      {"VlrBCICMSST", &TValoresCalcBCSql::VlrBCICMSST},
      {"VlrICMSSTRet", &TValoresCalcBCSql::VlrICMSSTRet},
      {"VlrICMSEfetivo", &TValoresCalcBCSql::VlrICMSEfetivo},
      {"VlrVlrSEGURO", &TValoresCalcBCSql::VlrVlrSEGURO},
      {"VLRFCP", &TValoresCalcBCSql::VLRFCP},
      {"VLRICMSCONC", &TValoresCalcBCSql::VLRICMSCONC},
      {"VlrICMSOriginal", &TValoresCalcBCSql::VlrICMSOriginal},
      {"VlrIPIOriginal", &TValoresCalcBCSql::VlrIPIOriginal},
      {"VlrBCICMS", &TValoresCalcBCSql::VlrBCICMS},
      {"VlrQtd", &TValoresCalcBCSql::VlrQtd},
      {"VlrICMSMONORETANT", &TValoresCalcBCSql::VlrICMSMONORETANT},
      {"VlrICMSMONO", &TValoresCalcBCSql::VlrICMSMONO},
      {"VlrICMSDIFAL", &TValoresCalcBCSql::VlrICMSDIFAL},
  };
  const auto wPropriedades = TValoresCalcBCSql::Propriedades();
  ASSERT_EQ(wPropriedades.size(), cTextos.size());
  TValoresCalcBCSql w;
  for (size_t i = 0; i < cTextos.size(); ++i) {
    EXPECT_EQ(wPropriedades[i].Nome, cTextos[i].first) << i;
    EXPECT_TRUE((w.*cTextos[i].second).Vazio()) << cTextos[i].first;
    EXPECT_EQ(w.GetTexto(cTextos[i].first), &(w.*cTextos[i].second)) << cTextos[i].first;
  }
  // The setter named after the insurance column writes the insurance text.
  w.SetVlrSEGURO(TTextoSQL("BDVLRSEGURO"));
  EXPECT_EQ(w.GetTexto("vlrvlrseguro")->Texto(), "BDVLRSEGURO");
  EXPECT_EQ(w.GetTexto("VALNTRIBST"), nullptr);
}

TEST(DadosComplementares, InicializaMarksFreightAndTollNotGivenAndKeepsTheDifferential) {
  TDadosComplementares w{Currency(10), Currency(4), Currency::FromRaw(12345)};
  w.Inicializa();
  EXPECT_EQ(w.VlrFrete, Currency(-1));
  EXPECT_EQ(w.VlrPedagio, Currency(-1));
  EXPECT_EQ(w.vlrIcmsDifal, Currency::FromRaw(12345));
}

}  // namespace ValoresCalcBCTest
}  // namespace escrita
