// The passenger-ticket writers driven as the SPED import drives them: the exit of a D300 or D410
// line through the header writer, then its D400 values, D411 cancelled numbers and D420 values by
// municipality; the run confirmed with the server's keys, a second run and another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TD400.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD400Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoBilhetesD400Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoBilhetesD400 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'Campinas', 26, 3509502)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (13, '13')");
  }

  static int Bilhete(TImportacaoLancamentoSaida* w, int prEmp, int prNumero) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("BPR");
    w->SetSerieLay("1");
    w->SetModeloLay("13");
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetRefLanLay(202403);
    w->SetValorNotaLay(M("50"));
    w->SetRegistro(false, false);
    return w->GetChaveLancamento();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prTabela, const std::string& prColunas) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, m.BDNUMDOCINI, " + prColunas + " from " + prTabela +
             " t join OKA_EMP_TMOVSAI m on (m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVE) order by 1, 2, 3")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      r.push_back(s);
    }
    return r;
  }
};

// D410 line of a summary: its code written without an account, -0.50 written, a second write
// replaces; two D411 lines of one number make one row, one without code keeps -1; D420 lines of
// one municipality make one row, municipality 0 writes city 0 and an empty name.
TEST_F(ImportacaoBilhetesD400, TicketsCancelledNumbersAndMunicipalities) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, true, true);
    auto* D400 = TOKA_EMP_TD400SAIMGR::CreateMgr(wSessao, true, true);
    auto* D411 = TOKA_EMP_TD411SAIMGR::CreateMgr(wSessao, true, true);
    auto* D420 = TOKA_EMP_TD420SAIMGR::CreateMgr(wSessao, true, true);
    H->AddAggregateDAO({D400, D411, D420});
    auto* w = new TImportacaoLancamentoSaida(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoD400Padrao d400(wSessao);
    d400.SetDAOD400(D400);
    TImportacaoD411Padrao d411(wSessao);
    d411.SetDAOD411(D411);
    TImportacaoD420Padrao d420(wSessao);
    d420.SetDAOD420(D420);
    for (int wEmp : {1, 2}) {
      const int k = Bilhete(w, wEmp, 10);
      for (const char* wOutras : {"9", "-0.50"}) {
        d400.InicializaVariaveis();
        d400.setCODEMPLay(wEmp);
        d400.setCHAVELay(k);
        d400.setCODIGOLay(7);
        d400.setVLRSERLay(M("50"));
        d400.setVLRSEGUROLay(M("0"));
        d400.setVLROUTDESPLay(M(wOutras));
        d400.setNUMERO_RMDLay("R-1");
        d400.SetRegistro();
      }
      for (int wCodigo : {7, 7, -1}) {
        d411.InicializaVariaveis();
        d411.setCODEMPLay(wEmp);
        d411.setCHAVELay(k);
        d411.setCODIGOLay(wCodigo);
        d411.setNUMDOCLay(wCodigo == -1 ? 556 : 555);
        d411.SetRegistro();
      }
      for (auto [wCid, wBase] : {std::pair{3509502, "10"}, std::pair{3509502, "30"}, std::pair{0, "5"}}) {
        d420.InicializaVariaveis();
        d420.setCODEMPLay(wEmp);
        d420.setCHAVELay(k);
        d420.setCODIGOLay(7);
        d420.setCODCIDLay(wCid);
        d420.setBASEICMSLay(M(wBase));
        d420.SetRegistro();
      }
    }
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
    }
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{H, D400, D411, D420}) d->CommitRetanning();
    ConfereLivros();
    delete wSessao;
  }
  auto wDuas = [](std::vector<std::string> v) {
    std::vector<std::string> r;
    for (const auto& s : v) r.insert(r.end(), {s, s});
    return r;
  };
  EXPECT_EQ(Linhas("OKA_EMP_TD400SAI", "t.BDCODIGO, t.BDCODCTA, t.BDVLRSER, t.BDVLRSEGURO, t.BDVLROUTDESP, t.BDNUMERO_RMD"),
            wDuas({"1|10|7|-|50|0|-0,5|R-1", "2|10|7|-|50|0|-0,5|R-1"}));
  EXPECT_EQ(Linhas("OKA_EMP_TD411SAI", "t.BDNUMDOC, t.BDCODIGO"),
            (std::vector<std::string>{"1|10|555|7", "1|10|555|7", "1|10|556|-1", "1|10|556|-1", "2|10|555|7",
                                      "2|10|555|7", "2|10|556|-1", "2|10|556|-1"}));
  EXPECT_EQ(Linhas("OKA_EMP_TD420SAI", "t.BDCODCID, t.BDNOMCID, t.BDBASEICMS"),
            (std::vector<std::string>{"1|10|0||5", "1|10|0||5", "1|10|77|Campinas|30", "1|10|77|Campinas|30",
                                      "2|10|0||5", "2|10|0||5", "2|10|77|Campinas|30", "2|10|77|Campinas|30"}));
}

}  // namespace ImportacaoBilhetesD400Test_
