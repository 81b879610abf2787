// Simples Nacional balances and the statement import: rows matched by CNPJ, a stored month staged
// with its key, companies sharing a CNPJ, the update question, and the balance queries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "simples/uImportacaoExtratoSNDBMGR.h"
#include "simples/uOKA_EMP_TSALDOSNDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// One statement row as the fake reader delivers it. Ref is year and month as one number, so 202401
// is January 2024.
struct LinhaExtrato_T40 {
  std::string CNPJ;
  int Ref;
  double Valor;
};

// A reader that fills the dataset with the rows it was given and reports one problem.
class LeitorExtratoFalso_T40 : public TCarregaDadosExtratoSN {
public:
  // The manager obtains its reader from the factory, so a test never holds the instance. Static
  // members carry the rows in and the received CNPJs out. They outlive a test, which is why SetUp
  // fills Linhas again each time.
  static inline std::vector<LinhaExtrato_T40> Linhas;
  static inline std::vector<std::string> CNPJsRecebidos;
  // The dataset and the problem list below are kept as borrowed pointers. ProcessarExtratos uses
  // both without testing them, so both setters must have been called first.
  void SetClientDataSet(TClientDataSet* p) override { FDS = p; }
  void SetCaminhoArquivos(const std::vector<std::string>&) override {}
  void SetListaInconsistencias(std::vector<std::string>* p) override { FProb = p; }
  // Records the filter but does not apply it: every row of Linhas is still delivered. Dropping the
  // rows of other companies is thereby left to the manager.
  void SetCNPJEmpresasSelecionadas(const std::vector<std::string>& c) override { CNPJsRecebidos = c; }
  void ProcessarExtratos() override {
    for (const auto& l : Linhas) {
      FDS->Append();
      FDS->SetValue("bdCNPJ", Variant(l.CNPJ));
      FDS->SetValue("bdREFERENCIA", Variant(l.Ref));
      FDS->SetValue("bdVALOR", Variant(Currency(l.Valor)));
      // The external value and the other balance are the same in every row, as no test compares
      // them.
      FDS->SetValue("bdVALOREXTERNO", Variant(Currency(1)));
      FDS->SetValue("bdVALENQSAL", Variant(Currency(2)));
      FDS->Post();
    }
    // Reported once per run, also when Linhas is empty.
    FProb->push_back("Arquivo x.pdf ilegível");
  }

private:
  TClientDataSet* FDS = nullptr;
  std::vector<std::string>* FProb = nullptr;
};

class ExtratoSN_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Counts how often the review screen is requested. The registered callback raises it, so no real
  // screen is needed.
  int FTelas = 0;

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (1, 'Um', '11.111.111/0001-11')");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (2, 'Dois', '22.222.222/0001-22')");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (3, 'Tres', '33.333.333/0001-33')");
    // Companies 3 and 4 have the same CNPJ, so a statement row for it cannot be assigned to one of
    // them.
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (4, 'Tres bis', '33.333.333/0001-33')");
    // The stored month of company 1 has key 40, far from the 1 that a new row gets, so the tests
    // can tell which of the two was used.
    c.ExecSQL("INSERT INTO OKA_EMP_TSALDOSN (BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA, BDVALOR, BDVALENQSAL) "
              "VALUES (1, 40, 202402, 100, 10)");
    // The factory and the screen below are registered outside the fixture and would outlive it.
    // The screen callback also captures this, so TearDown has to remove both.
    TCarregaDadosExtratoSN::SetFabrica([](TComponent*) { return std::make_unique<LeitorExtratoFalso_T40>(); });
    TPackagesUtil::RegistraTela("TfrImportacaoExtratoSNTreeView", [this](const TPedidoTela&) { ++FTelas; });
    // Two rows are for company 1, one for company 2, two for the shared CNPJ and one for a CNPJ
    // that no company has.
    LeitorExtratoFalso_T40::Linhas = {
        {"11.111.111/0001-11", 202401, 10.5}, {"11.111.111/0001-11", 202402, 20},
        {"22.222.222/0001-22", 202401, 30},   {"33.333.333/0001-33", 202401, 40},
        {"33.333.333/0001-33", 202402, 41},   {"99.999.999/0001-99", 202401, 50},
    };
  }
  void TearDown() override {
    TCarregaDadosExtratoSN::SetFabrica(nullptr);
    TPackagesUtil::RemoveTela("TfrImportacaoExtratoSNTreeView");
  }
};

TEST_F(ExtratoSN_T40, SemEmpresaEscolhidaImportaTodosOsCNPJsDaBaseMenosOsRepetidos) {
  TImportacaoExtratoSNMGR* m = TImportacaoExtratoSNMGR::CreateMgr(FDono.get());
  m->Execute();
  TOKA_EMP_TSALDOSNMGR* d = m->GetDAOExtratoSN();
  // Of the six rows, the two of the shared CNPJ and the one of the unknown CNPJ are dropped, which
  // leaves three.
  ASSERT_EQ(d->RecordCount(), 3);
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(1), Variant(202401)}));
  EXPECT_EQ(d->GetVALOR(), Currency(10.5));
  // A month that is not stored gets key 1. The numbering does not continue from the stored key 40,
  // and the null edit key marks the row as new.
  EXPECT_EQ(d->GetCHAVESALDOSN(), 1);
  EXPECT_TRUE(d->FieldByName("BDEDITCHAVE").IsNull());
  // The stored month takes the stored key, also as the edit key.
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(1), Variant(202402)}));
  EXPECT_EQ(d->GetCHAVESALDOSN(), 40);
  EXPECT_EQ(d->FieldByName("BDEDITCHAVE").AsInteger(), 40);
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(2), Variant(202401)}));
  // Company 2 also gets 1, so the rows of company 1 do not move its numbering.
  EXPECT_EQ(d->GetCHAVESALDOSN(), 1);
  EXPECT_FALSE(d->SearchKey("BDCODEMP", {Variant(3)}));
  EXPECT_FALSE(d->SearchKey("BDCODEMP", {Variant(4)}));

  // The shared CNPJ has two rows in the statement but must be reported a single time. The reader's
  // own problem has to arrive in the same list.
  int wRepetidos = 0, wProblemas = 0;
  for (const auto& i : m->GetInconsistencias()->Itens()) {
    if (i.FMensagem == "Mais de uma empresa com o mesmo CNPJ! (33.333.333/0001-33)") ++wRepetidos;
    if (i.FMensagem == "Arquivo x.pdf ilegível") ++wProblemas;
  }
  EXPECT_EQ(wRepetidos, 1);
  EXPECT_EQ(wProblemas, 1);
  EXPECT_EQ(FTelas, 1);
}

TEST_F(ExtratoSN_T40, EmpresaEscolhidaLimitaOsCNPJs) {
  TEdit_Codigo_Search_KVT wEdit(FDono.get());
  // The selection is made by company code. The manager has to translate it into the CNPJ that the
  // reader expects.
  wEdit.SetValor(2);
  TImportacaoExtratoSNMGR* m = TImportacaoExtratoSNMGR::CreateMgr(FDono.get());
  m->SetEditCodEmp(&wEdit);
  m->Execute();
  EXPECT_EQ(LeitorExtratoFalso_T40::CNPJsRecebidos, std::vector<std::string>{"22.222.222/0001-22"});
  // The fake reader delivered all six rows in spite of the filter, so the manager itself must have
  // discarded the other five.
  ASSERT_EQ(m->GetDAOExtratoSN()->RecordCount(), 1);
  EXPECT_EQ(m->GetDAOExtratoSN()->GetCODEMP(), 2);
}

TEST_F(ExtratoSN_T40, SemLinhasNaoAbreARevisao) {
  // The reader still reports its unreadable file, so a problem without any row does not open the
  // screen either.
  LeitorExtratoFalso_T40::Linhas.clear();
  TImportacaoExtratoSNMGR* m = TImportacaoExtratoSNMGR::CreateMgr(FDono.get());
  m->Execute();
  EXPECT_EQ(FTelas, 0);
}

TEST_F(ExtratoSN_T40, NaoParaTodosMarcaSemPerguntarDeNovo) {
  // With this row both statement months of company 1 are already stored, so the question could
  // come up twice.
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TSALDOSN (BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA) VALUES (1, 41, 202401)");
  TImportacaoExtratoSNMGR* m = TImportacaoExtratoSNMGR::CreateMgr(FDono.get());
  m->Execute();
  TOKA_EMP_TSALDOSNMGR* d = m->GetDAOExtratoSN();
  // Holds a single answer, "no to all". The manager must remember it for the rest of the pass.
  TRespondedorRoteiro wResp{mrNoToAll};
  TInstalaRespondedor wInst(wResp);
  TInconsistencias_KVT wLista(nullptr);
  // Checks each staged row in turn, as the rows of one pass. The mark is written to the row itself
  // and is read back in the second loop.
  for (d->First(); !d->Eof(); d->Next()) d->GetInconsistenciaRegistroDAO(&wLista);
  // Two rows have stored data but one dialog is shown. It names 01/2024, the first of the two.
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem,
            "Extrato do Simples Nacional, empresa: 1, referência: 01/2024, com dados já existentes na base.\r"
            "Deseja atualizá-lo com os dados da importação!");
  for (d->First(); !d->Eof(); d->Next()) {
    bool wArmazenado = d->GetCODEMP() == 1;
    // Refused rows are marked 2, including the one nobody was asked about. The row of company 2
    // has no stored month and stays at 0.
    EXPECT_EQ(d->FieldByName("BDINCONSISTENTE").AsInteger(), wArmazenado ? 2 : 0) << d->GetREFERENCIA();
  }
}

TEST_F(ExtratoSN_T40, ConsultasDeSaldos) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TSALDOSN (BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA, BDVALOR, BDVALENQSAL) "
            "VALUES (1, 41, 202302, 5, 1)");
  c.ExecSQL("INSERT INTO OKA_EMP_TSALDOSN (BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA, BDVALOR, BDVALENQSAL) "
            "VALUES (1, 42, 202301, 7, 1)");
  // Company 2 has the same month as company 1, so the queries must separate them by company.
  c.ExecSQL("INSERT INTO OKA_EMP_TSALDOSN (BDCODEMP, BDCHAVESALDOSN, BDREFERENCIA, BDVALOR) VALUES (2, 1, 202402, 9)");
  std::unique_ptr<TOKA_EMP_TSALDOSNMGR> m(TOKA_EMP_TSALDOSNMGR::CreateMgr(nullptr, false, false));
  EXPECT_TRUE(m->ExisteChaveUnica(1, 202402));
  // With the key given as second argument, the row that has that key is not counted as a
  // duplicate. Key 40 is itself the row of 202402, so nothing else is found.
  EXPECT_FALSE(m->ExisteChaveUnica(1, 40, 202402));
  EXPECT_FALSE(m->ExisteChaveUnica(2, 202401));

  // The twelve months before 202402 and the month itself: 202302 in, 202301 out.
  m->GetSaldoCalculoSN({1}, 202402);
  ASSERT_EQ(m->RecordCount(), 2);
  // The rows come in order of reference, so the first is the oldest month of the window.
  m->First();
  EXPECT_EQ(m->GetREFERENCIA(), 202302);
  // An empty company list gives no rows in this query. In GetConsulta below an empty list means no
  // restriction by company.
  m->GetSaldoCalculoSN({}, 202402);
  EXPECT_EQ(m->RecordCount(), 0);

  m->GetConsulta({2});
  ASSERT_EQ(m->RecordCount(), 1);
  // Between 202302 and 202402 there are two rows of company 1 and one of company 2. The row of
  // 202301 is left out.
  m->GetConsulta({}, 202302, 202402);
  EXPECT_EQ(m->RecordCount(), 3);
}

}  // namespace
