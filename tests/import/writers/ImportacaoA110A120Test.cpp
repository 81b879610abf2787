// The A110 and A120 writers driven as the SPED importer drives them: each service note's header by
// the header writer, then its complementary-information and imported-service records; the review
// confirms the headers with the server's keys. Two notes per company, two companies, twice in a run
// and again in a second run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/sped/uOKA_EMP_TA110A120.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/writers/uImportacaoA110.h"
#include "import/writers/uImportacaoA120.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoA110A120Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

// Drives one import run at a time: NovaExecucao builds the managers and writers, Nota stages a
// header and returns its key, Informacao adds records under that key, and Confirma gives the
// headers their server keys and commits. Members are destroyed in reverse order, so the component
// that owns the managers goes before the database they use, and the installed responder before the
// script it refers to.
class ImportacaoA110A120 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  // These raw pointers belong to the current run's components and are replaced by each
  // NovaExecucao; a pointer kept from an earlier run would address that run's rows.
  TLancamentoServicoMGR* H = nullptr;
  TOKA_EMP_TA110MGR* A110 = nullptr;
  TOKA_EMP_TA120MGR* A120 = nullptr;
  TImportacaoLancamentoServico* FCab = nullptr;
  std::unique_ptr<TImportacaoA110> FA110;
  std::unique_ptr<TImportacaoA120> FA120;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    // Information "IC1": shared; "IC2": of company 2 only.
    SQL("INSERT INTO OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDDESCINFCOM) "
        "VALUES (1, NULL, 'IC1', 'Serviço contratado no exterior')");
    SQL("INSERT INTO OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDDESCINFCOM) "
        "VALUES (2, 2, 'IC2', 'Contrato da outra')");
  }

  void NovaExecucao() {
    // Each run gets its own session component under FDono, so the second run starts with new
    // managers while the first run's stay alive until the test ends.
    auto* wSessao = new TComponent(FDono.get());
    H = TLancamentoServicoMGR::CreateMgr(wSessao, true, true);
    A110 = TOKA_EMP_TA110MGR::CreateMgr(H, true, true);
    // Confirma changes keys and commits through H alone, so the detail managers have to be
    // registered with it for their rows to follow the header.
    H->AddAggregateDAO(A110);
    // The registry is opened for company 2 in every run, also while company 1's notes are written.
    // Company 2's IC2 is thus within reach, and the test can show that company 1 does not pick it
    // up.
    A110->SetDAOCadInfComplementares(TOKA_BASE_TCADINFCOMMGR::SetDaoInformacaoComplementar(wSessao, Variant(2)));
    A120 = TOKA_EMP_TA120MGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(A120);
    FCab = new TImportacaoLancamentoServico(wSessao);
    FCab->SetDAOLancamento(H);
    FCab->SetInconsistencias(new TInconsistencias_KVT(wSessao));
    FA110 = std::make_unique<TImportacaoA110>();
    FA110->SetDAOA110(A110);
    FA120 = std::make_unique<TImportacaoA120>();
    FA120->SetDAOA120(A120);
  }

  // Stages one service note and returns its provisional key, which the detail records need as
  // their parent key. The key is read while the new header is still the current row, before Post.
  int Nota(int prEmp, int prNumero) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFSE");
    FCab->SetSerieLay("A");
    FCab->SetAltCodTerLay(0);
    // The CNPJ is given as bare digits, while the third party registered in SetUp has it masked.
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetCODCIDLay(3550308);
    FCab->SetTIPLANLay(1);
    FCab->SetVALORNOTALay(M("1000"));
    FCab->SetRegistro(false, false);
    const int k = FCab->GetChaveLancamento();
    H->Post();
    return k;
  }

  // With prOrdemInfCom left at -1, the stored order is 0 when the registry has the code for the
  // company and null when it does not. An order of 4 given with the unregistered ZZ9 is stored as
  // 4.
  void Informacao(int e, int k, const char* prCodigo, const char* prTexto, int prOrdemInfCom = -1) {
    FA110->InicializaVariaveis();
    FA110->SetCodEmpLay(e);
    FA110->SetChaveLay(k);
    FA110->SetCodInfCompLay(prCodigo);
    FA110->SetTxt_ComplLay(prTexto);
    FA110->SetOrdemInfComLay(prOrdemInfCom);
    FA110->SetRegistro();
  }

  void Confirma() {
    // The keys are collected before any is changed, because changing the key of the current row
    // while walking the same dataset could skip or revisit rows.
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next()) wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      // A failed ASSERT leaves only this method, not the test that called it.
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(e, 0, 1));
    }
    // The commit comes once every header has its server key; the checks below query the database
    // and need the written rows.
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      // Null is written as "-", which keeps it apart from a stored 0 and from an empty text.
      for (size_t i = 0; i < l.size(); ++i) {
        if (i) w += "|";
        w += l[i].IsNull() ? "-" : l[i].AsString();
      }
      r.push_back(w);
    }
    return r;
  }
};

// A110 orders 1, 2 per note; the registry (opened for company 2) gives the description of the
// company's or a shared code, never another company's; a code not in the registry keeps its text. A120 orders 1, 2; a row of all
// zeros stores only its keys. Each note's rows under its confirmed header.
TEST_F(ImportacaoA110A120, RowsNumberedPerNoteAndTheRegistrysDescription) {
  std::vector<std::string> wDescricoes;
  // The second run repeats notes 10 and 11, and they are stored again under new keys: 2 runs of 2
  // notes give 4 notes per company.
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    NovaExecucao();
    for (int e : {1, 2})
      for (int n : {10, 11}) {
        const int k = Nota(e, n);
        Informacao(e, k, "IC1", "primeira");
        Informacao(e, k, "IC2", "segunda");
        Informacao(e, k, "ZZ9", "sem cadastro", 4);
        // The registry's descriptions as the review shows them (the note's rows under its header).
        if (wRun == 1 && n == 10)
          for (A110->First(); !A110->Eof(); A110->Next())
            wDescricoes.push_back(std::to_string(e) + "|" + A110->FN("BDCODINFCOM").AsString() + "|" +
                                  (A110->FN("BDORDEMINFCOM").IsNull() ? "-" : A110->FN("BDORDEMINFCOM").AsString()) +
                                  "|" + A110->FN("bdDESCINFCOM").AsString());
        FA120->InicializaVariaveis();
        FA120->SetCodEmpLay(e);
        FA120->SetChaveLay(k);
        // The order 9 given here is not what is stored: the row is expected with order 1, and the
        // next record, which gives no order, with 2.
        FA120->SetOrdemLay(9);
        FA120->SetRegistro();  // every amount 0: only the keys
        FA120->InicializaVariaveis();
        FA120->SetCodEmpLay(e);
        FA120->SetChaveLay(k);
        FA120->SetVl_Tot_ServLay(M("1000"));
        FA120->SetVl_BC_PISLay(M("1000"));
        FA120->SetVl_PIS_IMPLay(M("16.5"));
        FA120->SetDt_Pag_PISLay(EncodeDate(2024, 4, 10));
        // An explicit 0 is stored as 0 beside the amounts, whereas the record above, which never
        // sets this field, stores null.
        FA120->SetLoc_Exe_ServLay(0);
        FA120->SetRegistro();
      }
    Confirma();
  }
  EXPECT_EQ(wDescricoes, (std::vector<std::string>{"1|IC1|0|Serviço contratado no exterior", "1|IC2|-|",
                                                   "1|ZZ9|4|", "2|IC1|0|Serviço contratado no exterior",
                                                   "2|IC2|0|Contrato da outra", "2|ZZ9|4|"}));
  std::vector<std::string> wA110, wA120;
  // Here n counts a company's four notes over both runs. Each note adds three A110 rows and two
  // A120 rows, so company 1 fills wA110 from 0 to 11 and company 2 from 12 to 23.
  for (int e : {1, 2})
    for (int n = 0; n < 4; ++n) {
      const std::string p = std::to_string(e) + "|";
      for (const auto& l : {"1|0|primeira", "2|-|segunda", "3|4|sem cadastro"}) wA110.push_back(p + l);
      wA120.push_back(p + "1|-|-|-|-|-");
      wA120.push_back(p + "2|1000|1000|16,5|10/04/2024|0");
    }
  // "IC2" is company 2's: its rows take the registry's information, company 1's do not.
  for (int n = 0; n < 4; ++n) wA110[12 + n * 3 + 1] = "2|2|0|segunda";
  // Sorting by key keeps each note's rows together. The key itself is not selected, as its value
  // comes from the server and the notes of a company have equal rows.
  EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDORDEMA110, a.BDORDEMINFCOM, a.BDTXT_COMPL from OKA_EMP_TA110 a "
                   "order by a.BDCODEMP, a.BDCHAVE, a.BDORDEMA110"),
            wA110);
  EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDORDEM, a.BDVL_TOT_SERV, a.BDVL_BC_PIS, a.BDVL_PIS_IMP, a.BDDT_PAG_PIS, "
                   "a.BDLOC_EXE_SERV from OKA_EMP_TA120 a order by a.BDCODEMP, a.BDCHAVE, a.BDORDEM"),
            wA120);
  // Counts the A110 rows that have no header with the same company and key; a row left on its
  // provisional key would show up here.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TA110 a where not exists (select 1 from OKA_EMP_TMOVSER s where "
                   "s.BDCODEMP = a.BDCODEMP and s.BDCHAVE = a.BDCHAVE)"),
            std::vector<std::string>{"0"});
}

}  // namespace ImportacaoA110A120Test_
