// Utility documents in block C: an energy bill of model 06 the company issued and an NF3e (model 66)
// it received, saved on the entry screens with their C500 data and stored analytic totals through
// their managers, give one C500 each with its C590 lines in rate order (rates apart by cents stay
// apart) and, for the NF3e, the document's FCP once in total over its C591 lines; observations and
// adjustments of the document follow as C595/C597. A second export is byte-equal, another company
// writes none, and the file passes the structural check.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entries/headers/Observacao.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "platform/rtl/Currency.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoCUtilidadesTest_ {

using C = teste::TCenarioLivros;

// One stored analytic row of an item line: item order, rate, operation value, base, tax.
struct TTotalTeste {
  int Ordem;
  double Aliq;
  double Opr;
  double Base;
  double ICMS;
};

class BlocoCUtilidades : public TExportacaoEfdTeste {
protected:
  static constexpr int cCst000 = 1;

  template <class TMgr>
  void Totais(TMgr* m, int prChave, const std::vector<TTotalTeste>& prTotais) {
    int wOrdemTot = 0;
    for (const TTotalTeste& t : prTotais) {
      m->Append();
      m->SetCODEMP(C::cEmpresa);
      m->SetCHAVE(prChave);
      m->SetORDEM(t.Ordem);
      m->SetORDEMTOT(++wOrdemTot);
      m->SetCODCSTICMS(cCst000);
      m->SetALIQICMS(t.Aliq);
      m->SetVLROPERACAO(t.Opr);
      m->SetBCICMS(t.Base);
      m->SetVLRICMS(t.ICMS);
      m->Post();
    }
    m->CommitRetanning();
  }

  // The company's energy bill (model 06, an exit) and the NF3e it received (model 66), saved on the
  // entry screens, with the export parameters of the company and of the other one.
  std::pair<teste::TDocumentoCenario, teste::TDocumentoCenario> ContaENF3e(C& c) {
    auto wSaida = C::SaidaPadrao();
    wSaida.Modelo = 6;
    auto wEntrada = C::DocumentoPadrao();
    wEntrada.Modelo = 66;
    c.Grava(wSaida);
    c.Grava(wEntrada);
    Parametros(C::cEmpresa);
    Parametros(C::cEmpresaDestino);
    return {wSaida, wEntrada};
  }
  // The exit's C500 row as its screen saves it, with the values prValores sets.
  template <class TValores>
  void C500Saida(int prChave, TValores prValores) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TC500SAIDBMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_EMP_TC500SAI where 1 = 0");
    m->Append();
    m->SetCODEMP(C::cEmpresa);
    m->SetCHAVE(prChave);
    prValores(*m);
    m->Post();
    m->CommitRetanning();
  }
  // The entry's C500 row as its screen saves it, with the values prValores sets.
  template <class TValores>
  void C500Entrada(int prChave, TValores prValores) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TC500ENTDBMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_EMP_TC500ENT where 1 = 0");
    m->Append();
    m->SetCODEMP(C::cEmpresa);
    m->SetCHAVE(prChave);
    prValores(*m);
    m->Post();
    m->CommitRetanning();
  }
  static std::vector<std::string> LinhasC5(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|C5", 0) == 0) w.push_back(l);
    return w;
  }
  // The fields of a line, REG first.
  static std::vector<std::string> Campos(const std::string& prLinha) {
    std::vector<std::string> w;
    for (size_t i = 1; i < prLinha.size();) {
      const size_t j = prLinha.find('|', i);
      if (j == std::string::npos) break;
      w.push_back(prLinha.substr(i, j - i));
      i = j + 1;
    }
    return w;
  }
};

TEST_F(BlocoCUtilidades, EnergyBillAndNF3eGiveTheirC500WithTotalsAndTheFcpOnceInTotal) {
  C c(FBanco.Conexao());
  const auto [wSaida, wEntrada] = ContaENF3e(c);

  TComponent wDono(nullptr);
  C500Saida(wSaida.Chave, [](TOKA_EMP_TC500SAIDBMGR& m) {
    m.SetVLRCONSFOR(1500);
    m.SetVLRCOBTER(10);
    m.SetTIPOLIGACAO(0);
    m.SetVL_FCP_OP(Currency(5));  // an energy bill of model 06 never writes C591
  });
  C500Entrada(wEntrada.Chave, [](TOKA_EMP_TC500ENTDBMGR& m) {
    m.SetVLRCONSFOR(400);
    m.SetVL_FCP_OP(Currency(10));
    m.SetVL_FCP_ST(Currency(1));
  });
  // The exit: 18,00 on both item lines (one total), 12,00 and 12,25 apart.
  Totais(TOKA_EMP_TC590TOTSAIMGR::CreateMgr(&wDono, true), wSaida.Chave, {{1, 18, 1000, 1000, 180}, {1, 12, 100, 100, 12},
                                                 {1, 12.25, 200, 200, 24.5}, {2, 18, 200, 200, 36}});
  // The NF3e: FCP 10,00 and 1,00 over operation values 100 (12,00) and 300 (18,00).
  Totais(TOKA_EMP_TC590TOTENTMGR::CreateMGR(&wDono, true), wEntrada.Chave, {{1, 18, 300, 300, 54}, {1, 12, 100, 100, 12}});
  Conferir();
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty())
      << teste::DescreveOrfaos(teste::OrfaosDocumentos(FBanco.Conexao()));

  const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> wC5 = LinhasC5(wArquivo);
  ASSERT_EQ(wC5.size(), 9u) << wArquivo;
  // Entries first: the NF3e, then its totals in rate order with the FCP shared by operation value.
  EXPECT_EQ(Campos(wC5[0]).size(), 40u) << wC5[0];
  EXPECT_EQ(wC5[1], "|C590|000|1102|12,00|100,00|100,00|12,00|0,00|0,00|0,00||");
  EXPECT_EQ(wC5[2], "|C591|2,50|0,25|");
  EXPECT_EQ(wC5[3], "|C590|000|1102|18,00|300,00|300,00|54,00|0,00|0,00|0,00||");
  EXPECT_EQ(wC5[4], "|C591|7,50|0,75|");
  // The energy bill: VL_DOC by the 2022 rule (supply + charges billed for others).
  EXPECT_EQ(Campos(wC5[5]).size(), 40u) << wC5[5];
  EXPECT_EQ(wC5[6], "|C590|000|5102|12,00|100,00|100,00|12,00|0,00|0,00|0,00||");
  EXPECT_EQ(wC5[7], "|C590|000|5102|12,25|200,00|200,00|24,50|0,00|0,00|0,00||");
  EXPECT_EQ(wC5[8], "|C590|000|5102|18,00|1200,00|1200,00|216,00|0,00|0,00|0,00||");
  // Again: the same bytes; the other company has none of it.
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wArquivo);
  EXPECT_TRUE(LinhasC5(Exporta(C::cEmpresaDestino, 2024, 3)).empty());
  // The bill saved again on its screen keeps its utility data: the same file.
  c.GravaDeNovo(wSaida);
  Conferir();
  EXPECT_EQ(LinhasC5(Exporta(C::cEmpresa, 2024, 3)), wC5);
}

TEST_F(BlocoCUtilidades, CancelledBillIsItsLineAloneAndTheNF3eObservationAndAdjustmentFollowIt) {
  C c(FBanco.Conexao());
  const auto [wSaida, wEntrada] = ContaENF3e(c);
  // Reference data: the state adjustment code.
  Exec("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODUF, BDCODAJUPAD) values (61, 24, 'SC10000001')");

  TComponent wDono(nullptr);
  Totais(TOKA_EMP_TC590TOTSAIMGR::CreateMgr(&wDono, true), wSaida.Chave, {{1, 18, 1000, 1000, 180}});
  Totais(TOKA_EMP_TC590TOTENTMGR::CreateMGR(&wDono, true), wEntrada.Chave, {{1, 18, 300, 300, 54}});
  auto* o = TObservacaoMGR::CreateMgr(&wDono, true, false, false);
  o->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
  o->Append();
  o->SetCODOBS(21);
  o->SetCODEMP(C::cEmpresa);
  o->SetCODEXP("OBS21");
  o->SetNOMEOBS("Leitura estimada");
  o->Post();
  for (bool wSai : {false, true}) {
    const int wChave = wSai ? wSaida.Chave : wEntrada.Chave;
    TDAOFactory* ob = wSai ? static_cast<TDAOFactory*>(TOKA_EMP_TC195SAIMGR::CreateMGR(&wDono, true, false))
                           : TOKA_EMP_TC195ENTMGR::CreateMGR(&wDono, true, false);
    ob->Append();
    ob->FieldByName("BDCODEMP").SetAsInteger(C::cEmpresa);
    ob->FieldByName("BDCHAVE").SetAsInteger(wChave);
    ob->FieldByName("BDORDEM").SetAsInteger(1);
    ob->FieldByName("BDORDEMOBS").SetAsInteger(1);
    ob->FieldByName("BDCODOBS").SetAsInteger(21);
    ob->FieldByName("BDDESCCOMPL").SetAsString("Leitura | de março");
    ob->Post();
    ob->CommitRetanning();
    TDAOFactory* a = wSai ? static_cast<TDAOFactory*>(Toka_emp_tc197saiMGR::CreateMGR(&wDono, true, false))
                          : Toka_emp_tc197entMGR::CreateMGR(&wDono, true, false);
    a->Append();
    a->FieldByName("BDCODEMP").SetAsInteger(C::cEmpresa);
    a->FieldByName("BDCHAVE").SetAsInteger(wChave);
    a->FieldByName("BDORDEMOBS").SetAsInteger(1);
    a->FieldByName("BDORDEMOUTOBR").SetAsInteger(1);
    a->FieldByName("BDCODAJU").SetAsInteger(61);
    a->FieldByName("BDBICMS").SetAsFloat(300);
    a->FieldByName("BDALIQICMS").SetAsFloat(2);
    a->FieldByName("BDVLRICMS").SetAsFloat(6);
    a->Post();
    a->CommitRetanning();
  }
  // The energy bill is found cancelled by the import.
  c.Cancela(wSaida);
  Conferir();
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty())
      << teste::DescreveOrfaos(teste::OrfaosDocumentos(FBanco.Conexao()));

  const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> wC5 = LinhasC5(wArquivo);
  ASSERT_EQ(wC5.size(), 5u) << wArquivo;
  EXPECT_EQ(wC5[1], "|C590|000|1102|18,00|300,00|300,00|54,00|0,00|0,00|0,00||");
  // The file's single-byte text, the pipe of the stored text taken out.
  EXPECT_EQ(wC5[2], "|C595|OBS21|Leitura  de mar\xE7o|");
  EXPECT_EQ(wC5[3], "|C597|SC10000001|||300,00|2,00|6,00|0,00|");
  // Only fields 2, 3, 5, 6, 7, 10 and 11 of a cancelled document (the typed bill has no issuer
  // indicator nor series), 40 fields from 2022; no C590 and no C595 under it.
  EXPECT_EQ(wC5[4], "|C500|1|||06|02||||25|05032024|" + std::string(29, '|'));
  EXPECT_EQ(Campos(wC5[4]).size(), 40u);
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wArquivo);
  Conferir();
}

TEST_F(BlocoCUtilidades, LayoutOfTheYearGivesTheFieldsAndTheDocumentValueOfItsTime) {
  // The same energy bill in 2019 (27 fields), 2021 (33, VL_DOC the sum of the accounting values) and
  // 2022 (40, VL_DOC from its components); rates of one item line in one total.
  struct TCaso {
    int Ano;
    size_t Campos;
    const char* VlDoc;
  };
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  int wChave = 40;
  for (const TCaso& k : {TCaso{2019, 27, "1500,00"}, TCaso{2021, 33, "1500,00"}, TCaso{2022, 40, "1200,00"}}) {
    SCOPED_TRACE(k.Ano);
    auto wSaida = C::SaidaPadrao();
    wSaida.Modelo = 6;
    wSaida.Chave = ++wChave;
    wSaida.Numero = std::to_string(wChave);
    wSaida.Data = EncodeDate(k.Ano, 3, 5);
    c.Grava(wSaida);
    TComponent wDono(nullptr);
    C500Saida(wSaida.Chave, [](TOKA_EMP_TC500SAIDBMGR& m) {
      m.SetVLRCONSFOR(1300);
      m.SetOutrasDeducoes(Currency(100));
    });
    Totais(TOKA_EMP_TC590TOTSAIMGR::CreateMgr(&wDono, true), wSaida.Chave, {{2, 18, 500, 500, 90}});
    Conferir();
    const std::string wArquivo = Exporta(C::cEmpresa, k.Ano, 3);
    const std::vector<std::string> wC5 = LinhasC5(wArquivo);
    ASSERT_EQ(wC5.size(), 2u) << wArquivo;
    EXPECT_EQ(Campos(wC5[0]).size(), k.Campos) << wC5[0];
    EXPECT_EQ(Campos(wC5[0])[12], k.VlDoc) << wC5[0];
    EXPECT_EQ(wC5[1], "|C590|000|5102|18,00|500,00|500,00|90,00|0,00|0,00|0,00||");
    EXPECT_EQ(Exporta(C::cEmpresa, k.Ano, 3), wArquivo);
  }
}

// The referenced document of each bill (from 2022) and the destination by direction: the exit's
// referenced model 6 gives "06" and its month MMYYYY, the NF3e's referenced model 66 no month; the
// incoming pass leaves IND_DEST and COD_MUN_DEST empty though the entry's C500 row has them.
TEST_F(BlocoCUtilidades, ReferencedDocumentAndDestinationByDirection) {
  C c(FBanco.Conexao());
  Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3550308, 'São Paulo', 26, "
       "3550308) matching (BDCODCID)");
  const auto [wSaida, wEntrada] = ContaENF3e(c);
  C500Saida(wSaida.Chave, [](TOKA_EMP_TC500SAIDBMGR& m) {
    m.SetVLRCONSFOR(1500);
    m.SetCODINDDEST(1);
    m.SetCODCIDDEST(Variant(3550308));
    m.SetModeloDoc(Variant(6));
    m.SetNUMDOC(Variant(55));
    m.SetPeriodo(Variant(202312));
  });
  C500Entrada(wEntrada.Chave, [](TOKA_EMP_TC500ENTDBMGR& m) {
    m.SetVLRCONSFOR(400);
    m.SetCODINDDEST(1);
    m.SetCODCIDDEST(Variant(3550308));
    m.SetModeloDoc(Variant(66));
    m.SetSERIE(Variant("1"));
    m.SetNUMDOC(Variant(77));
    m.SetPeriodo(Variant(202312));
  });
  Conferir();
  const std::string wArquivo = Exporta(C::cEmpresa, 2024, 3);
  std::vector<std::vector<std::string>> wC500;
  for (const std::string& l : LinhasC5(wArquivo))
    if (l.rfind("|C500|", 0) == 0) wC500.push_back(Campos(l));
  ASSERT_EQ(wC500.size(), 2u) << wArquivo;
  // Fields 31, 32 and 34 to 38 of the NF3e (entries first) and of the bill.
  const struct {
    const char* Doc;
    std::vector<std::string> Campos;
  } cCasos[] = {{"NF3e", {"", "", "66", "", "1", "77", ""}}, {"conta", {"1", "3550308", "06", "", "", "55", "122023"}}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cCasos[i].Doc);
    ASSERT_EQ(wC500[i].size(), 40u);
    EXPECT_EQ((std::vector<std::string>{wC500[i][30], wC500[i][31], wC500[i][33], wC500[i][34], wC500[i][35],
                                        wC500[i][36], wC500[i][37]}),
              cCasos[i].Campos);
  }
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wArquivo);
}

}  // namespace BlocoCUtilidadesTest_
}  // namespace escrita
