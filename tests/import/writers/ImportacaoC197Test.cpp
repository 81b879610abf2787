// The adjustment writer (C197) driven as the C195 writer and the SPED file importer drive it: the
// note's header by the header writer, its observation through the observation manager, the
// adjustments through the writer, the consolidation, the run confirmed with the server's keys;
// the code at its validity date, rows without product, zero amounts, automatic rows kept, bulk.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RegistrosImportacaoTeste.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoC197Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

struct TAjuste {
  int Ordem;
  int Produto = -1;
  const char* Aliquota = "-1";
  const char* Base = "-1";
  const char* ICMS = "-1";
  const char* Codigo = "#";
  TDateTime Data = TDateTime();
  bool LancaProd = true;
};

class ImportacaoC197 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Observação', 0)");
    // One code with two validity rows.
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (601, 'RS99993005', "
        "'Antes', '2020-01-01')");
    SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (602, 'RS99993005', "
        "'Depois', '2023-01-01')");
  }

  template <class TW>
  static int Nota(TW* w, int prEmp, int prNumero) {
    return teste::NotaRegistros(w, prEmp, prNumero);
  }
  static void Observacao(TDAOFactory* O, int prEmp, int prChave, int prOrdem, int prTipo = 144) {
    O->Append();
    O->FN("BDCODEMP").SetAsInteger(prEmp);
    O->FN("BDCHAVE").SetAsInteger(prChave);
    O->FN("BDORDEMOBS").SetAsInteger(prOrdem);
    O->FN("BDCODOBS").SetAsInteger(901);
    O->FN("BDCODTIPO").SetAsInteger(prTipo);
    O->Post();
  }

  static void Ajuste(TImportacaoC197Padrao& c, int prEmp, int prChave, const TAjuste& a) {
    c.InicializaVariaveis();
    c.SetCODEMP_Lay(prEmp);
    c.SetCHAVE_Lay(prChave);
    c.SetORDEMOBS_Lay(1);
    c.SetORDEMOUTOBR_Lay(a.Ordem);
    c.SetCODPROD_Lay(a.Produto);
    c.SetALIQICMS_Lay(M(a.Aliquota));
    c.SetBICMS_Lay(M(a.Base));
    c.SetVLRICMS_Lay(M(a.ICMS));
    c.SetCODAJUPAD_Lay(a.Codigo);
    c.SetCODAJUPAD_DATA(a.Data);
    c.SetCodProdArqLay("P" + std::to_string(a.Ordem));
    c.SetOrigemProduto(topEntrada);
    c.SetRegistro(a.LancaProd);
  }

  static void Confirma(TDAOFactory* H, const std::vector<TDAOFactory*>& prDependentes) {
    teste::ConfirmaRegistros(H, prDependentes);
  }
  void ConfereLivros() { teste::ConfereLivrosRegistros(FBanco.Conexao()); }
  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
};

// The code at a validity date: the last row starting strictly before it (a row starting on the date
// itself is not taken); without a date the first row; an unknown code leaves the code empty and the
// row is written. A row without product keeps none; an ICMS of 0 is not written.
TEST_F(ImportacaoC197, CodeAtItsValidityDateRowWithoutProductAndZeroIcms) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* O = TOKA_EMP_TC195ENTMGR::CreateMGR(wSessao, true, true);
    H->AddAggregateDAO(O);
    auto* J = O->GetDAOOutrasObrigacoesTributaveis();
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoC197Padrao c(wSessao);
    c.SetDAOC197(J);
    c.SetDAOC195(O);
    for (int wEmp : {1, 2}) {
      const int k = Nota(w, wEmp, 100);
      Observacao(O, wEmp, k, 1);
      Ajuste(c, wEmp, k, {1, 7, "18", "100", "18", "RS99993005", EncodeDate(2023, 6, 1)});
      Ajuste(c, wEmp, k, {2, 7, "18", "100", "18", "RS99993005", EncodeDate(2023, 1, 1)});
      Ajuste(c, wEmp, k, {3, 7, "18", "100", "0", "RS99993005"});
      Ajuste(c, wEmp, k, {4, 7, "12", "50", "6", "XX99999999", TDateTime(), false});
      EXPECT_EQ(J->RecordCount(), 4);
      EXPECT_TRUE(J->FN("BDORDVINCPRO").IsNull());  // no product: no link number
    }
    Confirma(H, {O, J});
    ConfereLivros();
    delete wSessao;
  }
  std::vector<std::string> wEsperado;
  for (const char* e : {"1", "2"})
    for (int i = 0; i < 2; ++i)
      wEsperado.insert(wEsperado.end(), {std::string(e) + "|1|602|7|18", std::string(e) + "|2|601|7|18",
                                         std::string(e) + "|3|601|7|-", std::string(e) + "|4|-|-|6"});
  std::sort(wEsperado.begin(), wEsperado.end());
  EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDORDEMOUTOBR, a.BDCODAJU, a.BDCODPROD, a.BDVLRICMS from OKA_EMP_TC197ENT a"),
            wEsperado);
}

// The consolidation: with grouping by product each product keeps its own row; without it the
// rows of one rate become one summed row without product, with one link row for the first; the
// automatic rows (origin 142) keep their form wherever they stand, and no other row is lost or
// doubled around them.
TEST_F(ImportacaoC197, ConsolidationByProductOrByRateKeepsTheAutomaticRows) {
  for (bool wPorProduto : {true, false}) {
    SCOPED_TRACE(wPorProduto ? "by product" : "by rate");
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* O = TOKA_EMP_TC195ENTMGR::CreateMGR(wSessao, true, true);
    H->AddAggregateDAO(O);
    auto* J = O->GetDAOOutrasObrigacoesTributaveis();
    auto* V = O->GetDAOVINCC197();
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoC197Padrao c(wSessao);
    c.SetDAOC197(J);
    c.SetDAOC195(O);
    c.SetDAOVINCC197(V);
    const int k = Nota(w, 1, 200);
    Observacao(O, 1, k, 1);
    Ajuste(c, 1, k, {1, 7, "18", "100", "18"});
    Ajuste(c, 1, k, {2, 8, "18", "50", "9"});
    // An automatic adjustment of the rate differential among them.
    J->Append();
    for (auto [f, v] : {std::pair{"BDCODEMP", 1}, std::pair{"BDCHAVE", k}, std::pair{"BDORDEMOBS", 1},
                        std::pair{"BDORDEMOUTOBR", 3}, std::pair{"BDCODTIPO", 142}})
      J->FN(f).SetAsInteger(v);
    J->FN("BDALIQICMS").SetAsCurrency(M("18"));
    J->FN("BDVLRICMS").SetAsCurrency(M("2"));
    J->Post();
    Ajuste(c, 1, k, {4, 9, "18", "10", "1.8"});
    Ajuste(c, 1, k, {5, 9, "12", "10", "1.2"});
    if (!wPorProduto) {
      // What the writer writes under plans whose C197 grouping setting is not 0.
      for (int r = 1; r <= J->RecordCount(); ++r) {
        J->SetRecNo(r);
        if (J->FN("BDCODTIPO").AsInteger() == 142) continue;
        J->Edit();
        J->FN("BDAGRUPPROD").SetAsString("FALSE");
        J->FN("BDORDEM").SetAsInteger(1);
        J->FN("BDORDEMPRO").SetAsInteger(J->FN("BDORDEMOUTOBR").AsInteger());
        J->Post();
      }
    }
    c.VerificaAliqICMSDuplicadas();
    Confirma(H, {O, J, V});
    ConfereLivros();
    const std::string wChave = std::to_string(H->FN("BDCHAVE").AsInteger());
    auto wAjustes = Linhas("select BDORDEMOUTOBR, BDCODPROD, BDALIQICMS, BDBICMS, BDVLRICMS, BDCODTIPO from "
                           "OKA_EMP_TC197ENT where BDCHAVE = " + wChave);
    if (wPorProduto) {
      EXPECT_EQ(wAjustes, (std::vector<std::string>{"1|7|18|100|18|-", "2|8|18|50|9|-", "3|-|18|-|2|142",
                                                    "4|9|18|10|1,8|-", "5|9|12|10|1,2|-"}));
      EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVENTVINCC197 where BDCHAVE = " + wChave),
                (std::vector<std::string>{"0"}));
    } else {
      EXPECT_EQ(wAjustes, (std::vector<std::string>{"1|-|18|160|28,8|-", "3|-|18|-|2|142", "5|-|12|10|1,2|-"}));
      EXPECT_EQ(Linhas("select BDORDEMOUTOBR, BDORDEMPRO from OKA_EMP_TMOVENTVINCC197 where BDCHAVE = " + wChave),
                (std::vector<std::string>{"1|1", "5|5"}));
    }
    delete wSessao;
  }
}

// Exits in bulk: the rows stage under the session with the file's product code and the participant,
// and carry neither origin, link number nor file-code column of the import dataset.
TEST_F(ImportacaoC197, BulkExitsStampTheSessionAndKeepTheFileProductCode) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
  H->SetSessaoImp(H->GetSessaoHugeFile());
  auto* O = TOKA_EMP_TC195SAIMGR::CreateMGR(FDono.get(), false, true, true);
  O->SetSessaoImp(H->GetSessaoImp());
  auto* J = O->GetDAOOutrasObrigacoesTributaveis();
  J->SetSessaoImp(H->GetSessaoImp());
  EXPECT_EQ(J->GetTableName(), "TMP_OKA_EMP_TC197SAI_TEMP");
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoC197Padrao c(FDono.get());
  c.SetDAOC197(J);
  c.SetDAOC195(O);
  const int k = Nota(w, 1, 300);
  Ajuste(c, 1, k, {1, 7, "18", "100", "18", "RS99993005"});
  Ajuste(c, 1, k, {2, 8, "12", "10", "1.2"});
  J->CommitRetanning();
  EXPECT_EQ(Linhas("select BDORDEMOUTOBR, BDCODPROD, BDCODAJU, BDCODSAIDA, BDORIGEMPROD from TMP_OKA_EMP_TC197SAI_TEMP "
                   "where BDSESSAO = " + std::to_string(H->GetSessaoImp())),
            (std::vector<std::string>{"1|7|601|P1|-", "2|8|-|P2|-"}));
}

}  // namespace ImportacaoC197Test_
