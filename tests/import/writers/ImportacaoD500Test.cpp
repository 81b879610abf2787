// The D500 writer driven as the NF-e import drives it for NFCom notes: each note's header by the
// header writer, then one D500 write per product line, the run confirmed with the server's keys;
// rates kept (never summed), the first class, complementary codes of the company or shared only,
// the same note again, a second run and another company; the outgoing side's registries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoD500Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoD500 : public ::testing::Test {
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
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (62, '62')");
    SQL("INSERT INTO OKA_BASE_TTABTIPOCLI (BDCODTIPOCLI, BDMODELO, BDCODTIPOCLIEXP) VALUES (12, 62, '02')");
    SQL("INSERT INTO OKA_BASE_TTABTPREC (BDCODTPREC, BDCODEXPTPREC, BDDESCTPREC) VALUES (8, '1', 'Pessoa')");
    SQL("INSERT INTO OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) VALUES (99, 'Assinatura', 62)");
    // Code "A1" is company 2's own; "B2" is shared.
    SQL("INSERT INTO OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM) VALUES (31, 2, 'A1')");
    SQL("INSERT INTO OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM) VALUES (32, NULL, 'B2')");
    SQL("INSERT INTO OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP, BDDESCRICAO) VALUES (4, '04', 'Energia')");
    SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST, BDDESCRICAO) VALUES (90, 101, '06', 'Zero')");
  }

  template <class TW>
  static void Nota(TW* w, int prEmp, int prNumero) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("NFCOM");
    w->SetSerieLay("1");
    w->SetModeloLay("62");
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
                                                      " from OKA_EMP_TD500" + prLado + " c join OKA_EMP_TMOV" + prLado +
                                                      " m on (m.BDCODEMP = c.BDCODEMP and m.BDCHAVE = c.BDCHAVE) "
                                                      "order by m.BDCODEMP, m.BDNUMDOCINI, m.BDCHAVE")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
      r.push_back(s);
    }
    return r;
  }
};

// One product line of an NFCom as the NF-e import gives it to the writer.
struct TLinhaNFCom {
  const char* Base;
  const char* Aliq;
  const char* PIS;
  int Classe = -1;
  const char* InfCom = "#";
  const char* Identificador = "#";
};

void Linha(TImportacaoD500Padrao& d, int prEmp, int prChave, const TLinhaNFCom& l) {
  d.InicializaVariaveis();
  d.SetCodEmpLay(prEmp);
  d.SetChaveLay(prChave);
  d.SetCSTPISLay("50");
  d.SetVl_BC_PISLay(M(l.Base));
  d.SetAliq_PISLay(M(l.Aliq));
  d.SetVl_PISLay(M(l.PIS));
  d.SetVlrSerLay(M(l.Base));
  d.SetClasse(l.Classe);
  d.SetOrdemInfComLay(l.InfCom);
  d.SetIDCONSASSILay(l.Identificador);
  d.SetFinalidade(0);
  d.SetPagamento(1);
  if (auto* e = dynamic_cast<TImportacaoD500Ent*>(&d)) e->SetCodNatBCLay("4");
  d.SetRegistro();
}

// Three lines of one NFCom: rates 0, 1.65, 1.65 end at 1.65, bases and values summed; the class of
// the first line that gives one stays; the identifier of a line is not carried to the next; a
// complementary code of another company is not taken, a shared one is; the same note again in the
// run writes nothing; another company; a second run stores the same rows again.
TEST_F(ImportacaoD500, IncomingNFComLinesTwiceInARunSecondRunAndAnotherCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* D = TOKA_EMP_TD500ENTDBMGR::CreateMgr(wSessao, true, true);
    H->AddAggregateDAO(D);
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoD500Ent d(wSessao);
    d.SetDAOD500(D);
    d.SetDAOLancPadrao(H);

    Nota(w, 1, 700);
    const int k = w->GetChaveLancamento();
    Linha(d, 1, k, {"100", "0", "0", -1, "A1", "UC-1"});
    Linha(d, 1, k, {"100", "1.65", "1.65", 3});
    Linha(d, 1, k, {"100", "1.65", "1.65", 5});
    ASSERT_TRUE(D->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}));
    EXPECT_EQ(D->FN("bdCODINFCOM").AsString(), "A1");
    Nota(w, 1, 700);
    EXPECT_TRUE(H->GetExisteLancamento());
    Linha(d, 1, w->GetChaveLancamento(), {"999", "9", "9", 9});
    Nota(w, 2, 700);
    Linha(d, 2, w->GetChaveLancamento(), {"10", "1.65", "0.17", 4, "B2"});
    Confirma(H, D);
    ConfereLivros();
    delete wSessao;
  }
  const std::string wColunas = "c.BDVL_BC_PIS, c.BDALIQ_PIS, c.BDVL_PIS, c.BDVLRSER, c.BDCODCSTPIS, c.BDCODCONS62, "
                               "c.BDORDEMINFCOM, c.BDIDCONSASSI, c.BDFINALIDADE, c.BDFORMA_PAGAMENTO, c.BDCODNATBC";
  const std::string wPrimeira = "1|700|300|1,65|3,3|300|50|3|-|UC-1|0|1|4";
  const std::string wOutra = "2|700|10|1,65|0,17|10|50|4|32|-|0|1|4";
  EXPECT_EQ(Linhas("ENT", wColunas), (std::vector<std::string>{wPrimeira, wPrimeira, wOutra, wOutra}));
}

// Exits: the revenue nature by the nature alone, the receiver type by its export code, the
// consumption class, the consumer type by the source's number, the invoice number.
TEST_F(ImportacaoD500, ExitsNatureReceiverClassAndConsumerType) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* D = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FDono.get(), true, false, true);
  H->AddAggregateDAO(D);
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoD500Sai d(FDono.get());
  d.SetDAOD500(D);
  d.SetDAOLancPadrao(H);
  Nota(w, 1, 800);
  d.InicializaVariaveis();
  d.SetCodEmpLay(1);
  d.SetChaveLay(w->GetChaveLancamento());
  d.SetCSTCofLay("50");
  d.SetCodNatRecLay(101);
  d.SetCodTpRecLay(" 1 ");
  d.SetCodClaEnetelLay(99);
  d.SetCODTIPOCLILay(2);
  d.SetNRFATCOMERLay("F-9");
  d.SetVlrSerLay(M("40"));
  d.SetRegistro();
  Confirma(H, D);
  ConfereLivros();
  EXPECT_EQ(Linhas("SAI", "c.BDCODNATREC, c.BDCODTPREC, c.BDCODCLAENETEL, c.BDCODTIPOCLI, c.BDNRFATCOMER, c.BDVLRSER"),
            (std::vector<std::string>{"1|800|90|8|99|12|F-9|40"}));
}

}  // namespace ImportacaoD500Test_
