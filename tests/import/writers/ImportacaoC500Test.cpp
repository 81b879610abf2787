// The C500 writer driven as the NF-e import drives it for NF3e notes: each note's header by the
// header writer, then one C500 write per product line, the run confirmed with the server's keys;
// rates kept (never summed), negative amounts of returned items, registries found by the source's
// codes, a second run of the same notes (stored: nothing written), another company; the outgoing
// side in bulk with its revenue nature and consumer identifiers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoC500Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoC500 : public ::testing::Test {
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
    SQL("INSERT INTO OKA_BASE_TTABGTENSAO (BDCODTENSAO, BDDESTENSAO) VALUES (3, 'B1')");
    // Class 2 exists for model 66; class 4 only for model 6.
    SQL("INSERT INTO OKA_BASE_TTABCODCONS (BDORDEMCONS, BDCODCONS, BDDESCONS, BDTIPOTAB) VALUES (21, 2, 'Comercial', 66)");
    SQL("INSERT INTO OKA_BASE_TTABCODCONS (BDORDEMCONS, BDCODCONS, BDDESCONS, BDTIPOTAB) VALUES (41, 4, 'Rural', 6)");
    SQL("INSERT INTO OKA_BASE_TTABTIPOCLI (BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP) VALUES (12, 66, '02')");
    SQL("INSERT INTO OKA_BASE_TFINALIDADEEMIDOC (BDCODFINDOCE, BDDESCRICAO, BDCODEXP) VALUES (5, 'Normal', '1')");
    SQL("INSERT INTO OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP, BDDESCRICAO) VALUES (4, '04', 'Energia')");
    SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST, BDDESCRICAO) VALUES (90, 101, '06', 'Zero')");
  }

  template <class TW>
  static void Nota(TW* w, int prEmp, int prNumero) {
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
    w->SetValorNotaLay(M("300"));
    w->SetRegistro(false, false);
  }

  static void Confirma(TDAOFactory* H, TDAOFactory* C) {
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
    C->CommitRetanning();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prLado, const std::string& prColunas) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL("select m.BDCODEMP, m.BDNUMDOCINI, " + prColunas +
                                                      " from OKA_EMP_TC500" + prLado + " c join OKA_EMP_TMOV" + prLado +
                                                      " m on (m.BDCODEMP = c.BDCODEMP and m.BDCHAVE = c.BDCHAVE) "
                                                      "order by m.BDCODEMP, m.BDNUMDOCINI, m.BDCHAVE")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      r.push_back(s);
    }
    return r;
  }
};

// One product line of an NF3e as the NF-e import gives it to the writer.
struct TLinhaNF3e {
  const char* Base;
  const char* Aliq;
  const char* PIS;
  int Classe = 2;
  bool Negativo = false;
};

void Linha(TImportacaoC500Padrao& c, int prEmp, int prChave, const TLinhaNF3e& l) {
  c.InicializaVariaveis();
  c.SetCodEmpLay(prEmp);
  c.SetChaveLay(prChave);
  c.SetSomaVlrContabNegativo(l.Negativo);
  c.SetCodCSTPISLay("50");
  c.SetVl_BC_PISLay(M(l.Base));
  c.SetAliq_PISLay(M(l.Aliq));
  c.SetVlrPISLay(M(l.PIS));
  c.SetVl_BC_CofinsLay(M(l.Base));
  c.SetAliq_CofinsLay(M(l.Aliq));
  c.SetVlrCofinsLay(M(l.PIS));
  c.SetOrdemConsLay(l.Classe);
  c.SetCodTensaoLay(3);
  c.SetCODTIPOCLILay("02");
  c.SetFinDocELay("1");
  c.SetCodMunDestLay(3550308);
  c.SetVlrConsForLay(M("100"));
  if (auto* e = dynamic_cast<TImportacaoC500Ent*>(&c)) e->SetCodNatBCLay("4");
  c.SetRegistro();
}

// Three lines of one NF3e: rates 0, 1.65, 1.65 end at 1.65, bases and values summed; a returned
// item with the negative-amounts flag lowers them; a class of another model only is not written;
// the same note again in the run writes nothing; a second run stores the same rows again.
TEST_F(ImportacaoC500, IncomingNF3eLinesTwiceInARunSecondRunAndAnotherCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* C = TOKA_EMP_TC500ENTDBMGR::CreateMgr(wSessao, true, true);
    H->AddAggregateDAO(C);
    H->SetDAONotasExistentes(Variant(1), "");
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoC500Ent c(wSessao);
    c.SetDAOC500(C);
    c.SetDAOLancPadrao(H);

    Nota(w, 1, 500);
    const int k = w->GetChaveLancamento();
    Linha(c, 1, k, {"100", "0", "0"});
    Linha(c, 1, k, {"100", "1.65", "1.65"});
    Linha(c, 1, k, {"100", "1.65", "1.65"});
    Linha(c, 1, k, {"-50", "0", "-0.83", 2, true});
    // The same note in another file of the run: its header is found, its C500 is left.
    Nota(w, 1, 500);
    EXPECT_TRUE(H->GetExisteLancamento());
    Linha(c, 1, w->GetChaveLancamento(), {"999", "9", "9"});
    Nota(w, 2, 500);
    Linha(c, 2, w->GetChaveLancamento(), {"10", "1.65", "0.17", 4});
    Confirma(H, C);
    ConfereLivros();
    delete wSessao;
  }
  const std::string wColunas =
      "c.BDVL_BC_PIS, c.BDALIQ_PIS, c.BDVLRPIS, c.BDVL_BC_COF, c.BDVLRCOFINS, c.BDCODCSTPIS, c.BDORDEMCONS, "
      "c.BDCODTENSAO, c.BDCODTIPOCLI, c.BDCODFINDOCE, c.BDCODCIDDEST, c.BDVLRCONSFOR";
  const std::string wPrimeira = "1|500|250|1,65|2,47|250|2,47|50|21|3|12|5|3550308|400";
  const std::string wOutra = "2|500|10|1,65|0,17|10|0,17|50|-|3|12|5|3550308|100";
  EXPECT_EQ(Linhas("ENT", wColunas), (std::vector<std::string>{wPrimeira, wPrimeira, wOutra, wOutra}));
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select count(*) from OKA_EMP_TC500ENT where BDCODNATBC = 4")[0][0].AsString(),
            "4");
}

// Exits: the revenue nature found by the nature alone when the CST does not pair, the
// consumer identifier, an account number only when it sorts after "#".
TEST_F(ImportacaoC500, ExitsRevenueNatureAndConsumerIdentifiers) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* C = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FDono.get(), true, false, true);
  H->AddAggregateDAO(C);
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoC500Sai c(FDono.get());
  c.SetDAOC500(C);
  c.SetDAOLancPadrao(H);
  struct {
    int Numero;
    const char* Conta;
    const char* Esperado;
  } wCasos[] = {{600, "#", "-"}, {601, "", "-"}, {602, "0012345", "0012345"}};
  for (const auto& k : wCasos) {
    Nota(w, 1, k.Numero);
    c.InicializaVariaveis();
    c.SetCodEmpLay(1);
    c.SetChaveLay(w->GetChaveLancamento());
    c.SetCodCSTCofinsLay("50");
    c.SetCodNatRecLay(101);
    c.SetIDCONSASSILay("UC-77");
    c.SetNUMCONTACONSLay(k.Conta);
    c.SetVlrConsForLay(M("10"));
    c.SetRegistro();
  }
  Confirma(H, C);
  ConfereLivros();
  EXPECT_EQ(Linhas("SAI", "c.BDCODNATREC, c.BDIDCONSASSI, c.BDNUMCONTACONS, c.BDVLRCONSFOR"),
            (std::vector<std::string>{"1|600|90|UC-77|-|10", "1|601|90|UC-77|-|10", "1|602|90|UC-77|0012345|10"}));
}

}  // namespace ImportacaoC500Test_
