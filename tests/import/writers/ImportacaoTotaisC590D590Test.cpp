// The C590 and D590 writers driven as the SPED and NF-e imports drive them: the entry's header and
// its item lines through the header and item writers, then the analytic totals by the item's nature
// or order; the run confirmed with the server's keys, a second run and another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoMovItemC590.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoTotaisC590D590Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoTotaisC590D590 : public ::testing::Test {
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
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Distribuidora', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (66, '66')");
    // The CSTs are the official table's, whose codes are unlike the CST numbers: "000" 1, "020" 3.
  }

  // An NF3e of two item lines (natures 1253000 and 1303000) through the header and item writers.
  template <class TW>
  static int Nota(TW* w, TImportacaoItemLancamentoPadrao* i, TDAOFactory* H, TDAOFactory* I, int prEmp, int prNumero) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("NF3E");
    w->SetSerieLay("1");
    w->SetModeloLay("66");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetRegistro(false, false);
    const int k = w->GetChaveLancamento();
    H->Post();
    for (int wNat : {1253000, 1303000}) {
      i->InicializaVariaveis();
      i->SetCodEmpLay(prEmp);
      i->SetChaveLay(k);
      i->SetCodNatLay(wNat);
      i->SetVlrContabLay(M("100"));
      i->SetRegistro(false, false, false, false);
      i->SetValorNota(false);
      I->Post();
      i->InsertKey();
    }
    return k;
  }

  static void Confirma(TDAOFactory* H, std::initializer_list<TDAOFactory*> prFilhos) {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      const int wNova = H->InheritsFrom("TLancamentoSaidaMGR") ? TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1)
                                                              : TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1);
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, wNova);
    }
    H->CommitRetanning();
    for (TDAOFactory* f : prFilhos) f->CommitRetanning();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prTabela, const std::string& prLado) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, t.BDORDEM, t.BDORDEMTOT, t.BDCODCSTICMS, t.BDALIQICMS, t.BDVLROPERACAO, t.BDBCICMS "
             "from " + prTabela + " t join OKA_EMP_TMOV" + prLado +
             " m on (m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVE) order by m.BDCODEMP, m.BDCHAVE, t.BDORDEM, "
             "t.BDORDEMTOT")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      r.push_back(s);
    }
    return r;
  }
};

template <class TW>
void Total(TW& w, int prEmp, int prChave, int prNat, const char* prCST, const char* prAliq, const char* prOper,
           const char* prBase) {
  w.InicializaVariaveis();
  w.SetCodEmpLay(prEmp);
  w.SetChaveLay(prChave);
  w.SetCodNatLay(prNat);
  w.SetCodCSTICMSLay(prCST);
  w.SetAliqICMSLay(M(prAliq));
  w.SetVlrOperacaoLay(M(prOper));
  w.SetBcICMSLay(M(prBase));
}

// Incoming C590: same CST and rate make one row with summed amounts; another rate a second row; an
// operation value alone (an exempt line) a row of its own; a nature without item line writes nothing. D590 of the same
// notes: prSomaAliq true keeps the rate given, false never sums it; repeated rows ignored drop the
// second. Two runs and another company.
TEST_F(ImportacaoTotaisC590D590, IncomingC590AndD590) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    auto* C = TOKA_EMP_TC590TOTENTMGR::CreateMGR(wSessao, true, true);
    auto* D = TOKA_EMP_TD590TOTENTMGR::CreateMGR(wSessao, true, true);
    H->AddAggregateDAO({I, C, D});
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    auto* i = new TImportacaoItemLancamentoPadrao(wSessao);
    i->SetDAOItem(I);
    i->SetDAOLancPadrao(H);
    TImportacaoMovItemEntC590 c(wSessao);
    c.SetDAOC590(C);
    c.SetImportacaoMovItemEnt(i);
    TImportacaoMovItemEntD590 d(wSessao);
    d.SetDAOD590(D);
    d.SetImportacaoMovItemEnt(i);

    for (int wEmp : {1, 2}) {
      const int k = Nota(w, i, H, I, wEmp, 900);
      Total(c, wEmp, k, 1253000, "000", "18", "100", "100");
      c.SetRegistro();
      Total(c, wEmp, k, 1253000, "000", "18", "50", "50");
      c.SetRegistro();
      Total(c, wEmp, k, 1253000, "000", "12", "10", "10");
      c.SetRegistro();
      Total(c, wEmp, k, 1303000, "020", "-1", "70", "-1");  // operation value only: a line all the same
      c.SetRegistro();
      Total(c, wEmp, k, 5102000, "000", "18", "1", "1");  // no item line of that nature
      c.SetRegistro();
      // D590: the NF-e import (prSomaAliq true) and the SPED import (false) of the second item.
      Total(d, wEmp, k, 1303000, "000", "1.65", "100", "100");
      d.SetRegistro(true);
      Total(d, wEmp, k, 1303000, "000", "1.65", "100", "100");
      d.SetRegistro(false);
      d.SetIgnoraRepetidos(true);
      Total(d, wEmp, k, 1303000, "000", "1.65", "999", "999");
      d.SetRegistro(false);
      d.SetIgnoraRepetidos(false);
    }
    Confirma(H, {I, C, D});
    ConfereLivros();
    delete wSessao;
  }
  // Each company's rows of the two runs, in key order.
  std::vector<std::string> wC590Ordem, wD590Ordem;
  for (int wEmp : {1, 2})
    for (int r = 0; r < 2; ++r) {
      const std::string e = std::to_string(wEmp);
      wC590Ordem.insert(wC590Ordem.end(), {e + "|1|1|1|18|150|150", e + "|1|2|1|12|10|10", e + "|2|1|3|-|70|-"});
      wD590Ordem.push_back(e + "|2|1|1|1,65|200|200");
    }
  EXPECT_EQ(Linhas("OKA_EMP_TC590TOTENT", "ENT"), wC590Ordem);
  EXPECT_EQ(Linhas("OKA_EMP_TD590TOTENT", "ENT"), wD590Ordem);
}

// Outgoing C590: every record a new row under its item line, an operation value alone included.
TEST_F(ImportacaoTotaisC590D590, OutgoingC590AlwaysANewRow) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true, true);
  auto* C = TOKA_EMP_TC590TOTSAIMGR::CreateMgr(FDono.get(), true, false, true);
  H->AddAggregateDAO({I, C});
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  auto* i = new TImportacaoItemLancamentoPadrao(FDono.get());
  i->SetDAOItem(I);
  i->SetDAOLancPadrao(H);
  TImportacaoMovItemSaiC590 c(FDono.get());
  c.SetDAOC590(C);
  c.SetImportacaoMovItemSai(i);
  const int k = Nota(w, i, H, I, 1, 950);
  Total(c, 1, k, 1253000, "000", "18", "100", "100");
  c.SetRegistro();
  Total(c, 1, k, 1253000, "000", "18", "100", "100");
  c.SetRegistro();
  Total(c, 1, k, 1303000, "#", "-1", "5", "-1");
  c.SetRegistro();
  Confirma(H, {I, C});
  ConfereLivros();
  EXPECT_EQ(Linhas("OKA_EMP_TC590TOTSAI", "SAI"),
            (std::vector<std::string>{"1|1|1|1|18|100|100", "1|1|2|1|18|100|100", "1|2|1|-|-|5|-"}));
}

}  // namespace ImportacaoTotaisC590D590Test_
