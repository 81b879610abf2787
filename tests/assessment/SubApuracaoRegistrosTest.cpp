// Sub-assessment records on copies of the template database: the adjustment-code checks of the
// 1921 screen and of the 1900 plan rows, the due date of an obligation over the company calendar,
// the orders the server issues, the 1900 configuration (dictionary, duplicate test, parameter set
// in force, existing block-1900 rows) and the consultations.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assessment/subassessment/uOKA_BASE_TPLACONF1900DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "assessment/subassessment/uOKA_INT_TSPEDICMSCONF1900DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace subapuracaoregistros_test {

class SubApuracaoRegistros : public ::testing::Test {
 protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (901, 'SP', 26, 3550308)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCID) values (902, 'RS', 23, 4314902)");
    // Codes: 1 SP with '0' valid from 202302; 2 SP with '1'; 3 RS with '0' ending 202301; 4 SP
    // with only an end month; 5 SP without validity.
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDDATAINI, BDDATAFIM) "
        "values (1, 26, 'SP000001', 'a', '2023-02-01', null)");
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (2, 26, 'SP100001', "
        "'b')");
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDDATAINI, BDDATAFIM) "
        "values (3, 23, 'RS000001', 'c', '2020-01-01', '2023-01-31')");
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDDATAFIM) "
        "values (4, 26, 'SP000004', 'd', '2024-06-30')");
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) values (5, 26, 'SP000005', "
        "'e')");
    Exec(
        "insert into OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU) values (7, 26, 'SP10000', "
        "'st')");
  }

  std::vector<std::string> Mensagens() {
    std::vector<std::string> w;
    for (const auto& d : FResp.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
};

TEST_F(SubApuracaoRegistros, CodigoDeAjusteDaSubApuracaoPorTerceiroDigitoEVigencia) {
  const std::string cDigito = "Código de ajuste não é válido, o terceiro dígito deve ser equivalente a 0!";
  const std::string cReferencia = "Código de ajuste não é válido para esta referência!";
  struct TCaso {
    int Codigo, Referencia;
    bool Valido;
    std::string Mensagem;
  } cCasos[] = {
      {2, 202401, false, cDigito},                             // third character '1': only the digit message
      {99, 202401, false, cDigito},                            // not registered
      {1, 202301, false, cReferencia},                         // before its start
      {1, 202302, true, ""},           {3, 202301, true, ""},  // the month of its end is still valid
      {3, 202302, false, cReferencia}, {4, 199001, true, ""},  // only an end month: every month up to it
      {4, 202406, true, ""},           {4, 202407, false, cReferencia}, {5, 209912, true, ""},
  };
  auto* M = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(FDono.get(), true);
  for (const auto& c : cCasos) {
    const size_t wAntes = FResp.Dialogos().size();
    EXPECT_EQ(M->GetCodigoAjusteValido(c.Codigo, c.Referencia), c.Valido) << c.Codigo << " " << c.Referencia;
    const auto wMsgs = Mensagens();
    if (c.Mensagem.empty()) {
      EXPECT_EQ(wMsgs.size(), wAntes) << c.Codigo << " " << c.Referencia;
    } else {
      ASSERT_EQ(wMsgs.size(), wAntes + 1) << c.Codigo << " " << c.Referencia;
      EXPECT_EQ(wMsgs.back(), c.Mensagem);
    }
  }
}

TEST_F(SubApuracaoRegistros, CodigoDoPlanoPorEstadoETipo) {
  const std::string cDigito = "Código de ajuste não é válido, o terceiro dígito deve ser equivalente a 0!";
  const std::string cEstado = "Código de ajuste não é válido para o estado selecionado!";
  auto* P = TOKA_BASE_TPLANOACOESCONF1900MGR::CreateMgr(FDono.get(), true);
  EXPECT_TRUE(P->GetCodigoAjusteValido(1, tcTabAjusteICMS, 26));
  EXPECT_TRUE(Mensagens().empty());
  // Another state's ICMS code with '0' as third character: the state message, not the digit one.
  EXPECT_FALSE(P->GetCodigoAjusteValido(3, tcTabAjusteICMS, 26));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{cEstado});
  EXPECT_FALSE(P->GetCodigoAjusteValido(2, tcTabAjusteICMS, 26));
  EXPECT_EQ(Mensagens().back(), cDigito);
  // ICMS-ST codes are sought with the state.
  EXPECT_TRUE(P->GetCodigoAjusteValido(7, tcTabAjusteICMSST, 26));
  EXPECT_FALSE(P->GetCodigoAjusteValido(7, tcTabAjusteICMSST, 23));
  EXPECT_EQ(Mensagens().back(), cDigito);
  EXPECT_EQ(Mensagens().size(), 3u);
}

TEST_F(SubApuracaoRegistros, PlanoTemUmaLinhaPorMovimentoEValorDeAjuste) {
  auto* Pl = TOKA_BASE_TPLACONF1900MGR::CreateMgr(FDono.get(), true);
  const int wPlano = Pl->GetChaveServidor(0, 1);
  Pl->Append();
  Pl->SetCODPLANCONF1900(wPlano);
  Pl->SetDESCRICAO("Varejo");
  Pl->SetTIPOEMP(teVarejista);
  Pl->Post();
  auto* P = TOKA_BASE_TPLANOACOESCONF1900MGR::CreateMgr(FDono.get(), true);
  const std::string wPlanoTexto = std::to_string(wPlano);
  ASSERT_FALSE(P->GetDaoExistentes(tvpSaldoApu1920, tvaICMSRecuperar, wPlanoTexto));
  const int wChave = P->GetChaveServidor(0, wPlano, 1);
  P->Append();
  P->SetCODPLANCONF1900(wPlano);
  P->SetCHAVE(wChave);
  P->SetTIPOMOV(tvpSaldoApu1920);
  P->SetVLRAJU(tvaICMSRecuperar);
  P->SetCODAJU(1);
  P->SetQTDFILTRO(0);
  P->Post();
  EXPECT_TRUE(P->GetDaoExistentes(tvpSaldoApu1920, tvaICMSRecuperar, wPlanoTexto));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Já existe uma configuração para esse movimento e valor de ajuste."});
  // The same value kind under another movement, and another plan, are free.
  EXPECT_FALSE(P->GetDaoExistentes(tvpApuracaoE220, tvaICMSRecuperar, wPlanoTexto));
  EXPECT_FALSE(P->GetDaoExistentes(tvpSaldoApu1920, tvaICMSRecuperar, std::to_string(wPlano + 1)));
  EXPECT_EQ(Mensagens().size(), 1u);
  // The consultation names the code, its text and the value kind.
  TTextoSQL wDoPlano("p.BDCODPLANCONF1900 = ");
  wDoPlano << wPlano;
  P->GetConsulta(wDoPlano);
  ASSERT_EQ(P->RecordCount(), 1);
  EXPECT_EQ(P->FieldByName("BDCODAJUPAD").AsString(), "SP000001");
  EXPECT_EQ(P->FieldByName("BDVLRAJU").AsString(), "ICMS a recuperar");
  // Keys of plan rows never repeat.
  EXPECT_GT(P->GetChaveServidor(0, wPlano, 1), wChave);
}

// Due dates of one obligation by the rule of the 1900 configuration row held by the manager: the
// company 901 is in SP (state 26), 902 in RS; 01/01/2025 is a national holiday and 20/11/2024 a
// holiday of SP only.
TEST_F(SubApuracaoRegistros, VencimentoPorRegraCalendarioDaEmpresaEFimDeSemana) {
  Exec("insert into TFERIADOS (BDDATA, BDCODUF, BDCODCID, BDDESCRICAO) values ('2025-01-01', 0, 0, 'Ano novo')");
  Exec("insert into TFERIADOS (BDDATA, BDCODUF, BDCODCID, BDDESCRICAO) values ('2024-11-20', 26, 0, 'Estadual')");
  Exec("insert into TFERIADOS (BDDATA, BDCODUF, BDCODCID, BDDESCRICAO) values ('2025-03-14', 0, 4314902, 'Municipal')");
  struct TCaso {
    int Empresa, Ref, VenceEm, Dia;
    bool Manter, Antecipa;
    std::string Esperado;
  } cCasos[] = {
      // The month after 202412 counted in business days: 1/1 is a holiday, 2 and 3 count, the 4th
      // is a Saturday.
      {901, 202412, 3, 3, false, false, "01/6/2025"},
      {901, 202412, 3, 3, false, true, "01/3/2025"},
      {901, 202412, 3, 1, false, false, "01/2/2025"},
      // Day 31 in November is the 30th (a Saturday) before the weekend move, which may leave the month.
      {901, 202410, 1, 31, false, false, "12/2/2024"},
      {901, 202410, 1, 31, false, true, "11/29/2024"},
      {901, 202410, 1, 31, true, false, "11/30/2024"},
      // A state holiday moves the date of that state's companies only.
      {901, 202411, 0, 20, false, false, "11/21/2024"},
      {902, 202411, 0, 20, false, false, "11/20/2024"},
      // A municipal holiday of the company's city.
      {902, 202501, 2, 14, false, true, "03/13/2025"},
      {901, 202501, 2, 14, false, true, "03/14/2025"},
      {901, 202411, 2, 5, false, false, "01/6/2025"},
      {901, 202410, 4, 10, false, false, "01/10/2025"},
      {901, 202503, 7, 15, true, false, "03/15/2025"},  // any other rule: the reference month
      {901, 202502, 0, 5, false, false, "02/5/2025"},
  };
  auto* M = TOKA_EMP_TMOVAJU1926MGR::CreateMgr(FDono.get(), false);
  for (const auto& c : cCasos) {
    M->CommandText("select cast(" + std::to_string(c.VenceEm) + " as integer) BDVENCE_EM, cast(" +
                   std::to_string(c.Dia) + " as integer) BDDIA_VCTO, " + (c.Manter ? "true" : "false") +
                   " BDMANTER_DIA_VCTO, " + (c.Antecipa ? "true" : "false") + " BDANTECIPA_DIA_UTIL from RDB$DATABASE");
    EXPECT_EQ(M->GetDataVencimento(c.Ref, c.Empresa), c.Esperado)
        << c.Empresa << " " << c.Ref << " rule " << c.VenceEm << " day " << c.Dia;
  }
  // The text is read by the database as month/day/year.
  M->CommandText(
      "select cast(3 as integer) BDVENCE_EM, cast(3 as integer) BDDIA_VCTO, false BDMANTER_DIA_VCTO, "
      "false BDANTECIPA_DIA_UTIL from RDB$DATABASE");
  EXPECT_EQ(Inteiro("select extract(day from cast('" + M->GetDataVencimento(202412, 901) +
                    "' as date)) from "
                    "RDB$DATABASE"),
            6);
}

TEST_F(SubApuracaoRegistros, OrdensDoServidorPorEmpresaESubApuracao) {
  TYKMetodosClient wCliente(&FBanco.Conexao());
  auto* M = TOKA_EMP_TMOVAJU1926MGR::CreateMgr(FDono.get(), true);
  // Two sub-assessments of one company both begin at order 1; a block answers its highest order.
  EXPECT_EQ(M->GetChaveServidor(901, 0, 1, 3), 1);
  EXPECT_EQ(M->GetChaveServidor(901, 0, 1, 4), 1);
  EXPECT_EQ(M->GetChaveServidor(901, 0, 3, 3), 4);
  EXPECT_EQ(M->GetChaveServidor(902, 0, 1, 3), 1);
  // Orders stored by other means are never issued again.
  Exec("insert into OKA_EMP_TMOVAJU1926 (BDCODEMP, BDCODSUBAPU, BDORDEM1926) values (901, 5, 40)");
  EXPECT_EQ(M->GetChaveServidor(901, 0, 1, 5), 41);
  // 1921 orders are the company's; 1922 and 1923 orders never repeat in their table.
  auto* A = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(FDono.get(), true);
  const int a1 = A->GetChaveServidor(901, 0, 2);
  EXPECT_GT(A->GetChaveServidor(901, 0, 1), a1);
  const int p1 = A->GetDAO1922()->GetChaveServidor(901, 0, 1, a1);
  EXPECT_GT(A->GetDAO1922()->GetChaveServidor(901, 0, 1, a1), p1);
  const int d1 = A->GetDAO1923()->GetChaveServidor(901, 0, 1, a1);
  EXPECT_GT(A->GetDAO1923()->GetChaveServidor(901, 0, 1, a1), d1);
}

TEST_F(SubApuracaoRegistros, AdjustmentsAndObligationsSavedOnTheScreenWithTheirConsultations) {
  auto* A = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(FDono.get(), true);
  const int wOrdem = A->GetChaveServidor(901, 0, 1);
  A->Append();
  A->SetCODEMP(901);
  A->SetORDEM1921(wOrdem);
  A->SetCODSUBAPU(3);
  A->SetREFERENCIA(202403);
  A->SetCODAJUICMS(1);
  A->SetVALOR(Currency::Parse("12.3456"));
  A->Post();
  A->GetConsulta(TTextoSQL("a.BDCODEMP = 901"));
  ASSERT_EQ(A->RecordCount(), 1);
  EXPECT_EQ(A->FieldByName("BDCODAJUPAD").AsString(), "SP000001");
  EXPECT_EQ(A->FieldByName("BDDESCSUBAPU").AsString(), "Sub-apuração 1");
  EXPECT_EQ(A->GetVALOR(), Currency::Parse("12.3456"));
  EXPECT_TRUE(A->FieldByName("BDDESCRICAO").IsNull());  // typed: no origin

  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (77, 'ICMS', '046-2', 26)");
  Exec("insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDTIPODATA) values (77, 2, 'Dia útil')");
  auto* O = TOKA_EMP_TMOVAJU1926MGR::CreateMgr(FDono.get(), true);
  O->Append();
  O->SetCODEMP(901);
  O->SetCODSUBAPU(4);
  O->SetORDEM1926(O->GetChaveServidor(901, 0, 1, 4));
  O->SetCODREC(77);
  O->SetCLAVENC(2);
  O->SetCODTIPO(cTipoOrigemGerado1900);
  O->SetVALOR(Currency(10));
  O->Post();
  O->GetConsulta(TTextoSQL("o.BDCODEMP = 901"));
  ASSERT_EQ(O->RecordCount(), 1);
  EXPECT_EQ(O->FieldByName("BDDESCREC").AsString(), "ICMS");
  EXPECT_EQ(O->FieldByName("BDTIPODATA").AsString(), "Dia útil");
  EXPECT_EQ(O->FieldByName("BDDESCTIPO").AsString(), "Gerado pela apuração");

  // One manager of each class in the consultation list, however often they join.
  TObjListaDAOConsulta wLista(nullptr);
  A->SetObjListaDaoConsulta(&wLista);
  O->SetObjListaDaoConsulta(&wLista);
  for (int i = 0; i < 3; ++i) {
    A->AdicionarListaDAOConsulta();
    O->AdicionarListaDAOConsulta();
  }
  EXPECT_EQ(wLista.Count(), 2);
  EXPECT_EQ(A->GetDAO1923()->GetObjListaDaoConsulta(), &wLista);  // handed on to the children
  A->SetObjListaDaoConsulta(nullptr);
  O->SetObjListaDaoConsulta(nullptr);
}

TEST_F(SubApuracaoRegistros, ConfiguracaoDoParametroEmVigorEDuplicidades) {
  // Parameter sets of company 901: 10 from 202301, 11 from 202406.
  Exec("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (901, 10, 202301)");
  Exec("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (901, 11, 202406)");
  auto* C = TOKA_INT_TSPEDICMSCONF1900MGR::CreateMgr(FDono.get(), true);
  auto wLinha = [&](int prCodigo, int prSubApu, bool prConsolid) {
    C->Append();
    C->SetCODEMP(901);
    C->SetCODIGO(prCodigo);
    C->SetORDEMCONF1900(C->GetChaveServidor(901, 0, 1, prCodigo));
    C->SetCODSUBAPU(prSubApu);
    C->SetEXP1921CONSOLID(prConsolid);
    C->Post();
  };
  wLinha(10, 3, true);
  wLinha(11, 4, false);
  wLinha(11, 5, false);
  C->CommitRetanning();
  EXPECT_EQ(Inteiro("select count(*) from OKA_INT_TSPEDICMSCONF1900 where BDEXP1921CONSOLID = 'TRUE'"), 1);

  C->SetCompentencia(202405);
  C->SetConfiguracoes(901);
  ASSERT_EQ(C->RecordCount(), 1);
  EXPECT_EQ(C->GetCODSUBAPU(), 3);
  EXPECT_TRUE(C->GetEXP1921CONSOLID());
  C->SetCompentencia(202407);
  C->SetConfiguracoes(901);
  EXPECT_EQ(C->RecordCount(), 2);
  // The types the company lists in the set in force.
  auto* T = TOKA_BASE_TTIPOSUBAPURACAOMGR::CreateMgr(FDono.get(), false);
  T->SetCompentencia(202407);
  T->GetConsulta("901");
  ASSERT_EQ(T->RecordCount(), 2);
  EXPECT_EQ(T->GetCODSUBAPU(), 4);
  T->GetConsulta("x");
  EXPECT_EQ(T->RecordCount(), 0);
  T->GetConsultaExistentes();
  EXPECT_EQ(T->RecordCount(), 6);

  // Two loaded rows of the same set and type: the first one's order is kept.
  C->Open();
  C->Last();
  C->Append();
  C->SetCODEMP(901);
  C->SetCODIGO(11);
  C->SetORDEMCONF1900(C->GetChaveServidor(901, 0, 1, 11));
  C->SetCODSUBAPU(4);
  C->Post();
  const int wOrdemSegunda = C->GetORDEMCONF1900();
  C->AtualizaExistentes();
  C->First();
  while (!C->Eof() && !(C->GetCODIGO() == 11 && C->GetCODSUBAPU() == 4)) C->Next();
  const int wOrdemPrimeira = C->GetORDEMCONF1900();
  ASSERT_NE(wOrdemPrimeira, wOrdemSegunda);
  EXPECT_EQ(C->GetOrdemExistente("11|4"), wOrdemPrimeira);
  EXPECT_FALSE(C->Get1900Existente(901, 11, 4, false, C));  // testing the first row
  C->SearchKey("BDCODEMP;BDCODIGO;BDORDEMCONF1900", {Variant(901), Variant(11), Variant(wOrdemSegunda)});
  EXPECT_TRUE(C->Get1900Existente(901, 11, 4, false, C));  // the second row repeats it
  // The key of the row being edited is left out.
  C->AtualizaExistentes("11|4");
  EXPECT_EQ(C->GetOrdemExistente("11|4"), -1);
  EXPECT_GE(C->GetOrdemExistente("10|3"), 1);
}

TEST_F(SubApuracaoRegistros, ExistemRegistrosDoBloco1900SoComObrigacoes) {
  EXPECT_FALSE(TOKA_INT_TSPEDICMSCONF1900MGR::ExisteRegistrosBloco1900(FDono.get(), 901, 3));
  auto* O = TOKA_EMP_TMOVAJU1926MGR::CreateMgr(FDono.get(), true);
  O->Append();
  O->SetCODEMP(901);
  O->SetCODSUBAPU(3);
  O->SetORDEM1926(O->GetChaveServidor(901, 0, 1, 3));
  O->Post();
  EXPECT_TRUE(TOKA_INT_TSPEDICMSCONF1900MGR::ExisteRegistrosBloco1900(FDono.get(), 901, 3));
  EXPECT_FALSE(TOKA_INT_TSPEDICMSCONF1900MGR::ExisteRegistrosBloco1900(FDono.get(), 901, 4));
  EXPECT_FALSE(TOKA_INT_TSPEDICMSCONF1900MGR::ExisteRegistrosBloco1900(FDono.get(), 902, 3));
}

TEST_F(SubApuracaoRegistros, TelasDoHospedeiroRecebemOGerenciador) {
  std::vector<std::string> wTelas;
  std::vector<TComponent*> wPrimeiros;
  for (const char* t : {"TfrInformacoesAdicionasSubApuracaoICMS1922",
                        "TfrLancamentoDocumentosFiscasSubApuracaoICMS1923", "TfrCadConfgSubApuICMS1900"})
    TPackagesUtil::RegistraTela(t, [&, t](const TPedidoTela& p) {
      wTelas.push_back(t);
      wPrimeiros.push_back(p.FObjetos.empty() ? nullptr : p.FObjetos[0].FComponente);
    });
  auto* A = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(FDono.get(), true);
  A->GetDAO1922()->Show();
  A->GetDAO1923()->Show(FDono.get());
  auto* C = TOKA_INT_TSPEDICMSCONF1900MGR::CreateMgr(FDono.get(), true);
  C->Show(FDono.get());
  for (const char* t : {"TfrInformacoesAdicionasSubApuracaoICMS1922",
                        "TfrLancamentoDocumentosFiscasSubApuracaoICMS1923", "TfrCadConfgSubApuICMS1900"})
    TPackagesUtil::RemoveTela(t);
  ASSERT_EQ(wTelas.size(), 3u);
  EXPECT_EQ(wPrimeiros[0], A->GetDAO1922());
  EXPECT_EQ(wPrimeiros[1], A->GetDAO1923());
  EXPECT_EQ(wPrimeiros[2], C);
}

}  // namespace subapuracaoregistros_test
