// The Redução Z kind of the period re-accounting with the per-CFOP line manager as the posting of
// its groups: the readings of the period are posted on the configured accounts, a second run
// leaves one set of postings, and a missing account aborts the kind without touching the old ones.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "redz/ContabilizaGrupoRedZVarCFOP.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace contabiliza_grupo_redz_test {

// Sets up company 1 with one reading, key 70, whose two lines share a nature, and a process ready
// to run over March 2024. Each test only calls Execute and compares the postings found in the
// database.
class RecontRedZ_CGR : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FDialogos;
  // Keeps FDialogos answering the dialogs. TearDown releases it first, while the responder it was
  // built on still exists.
  std::unique_ptr<TInstalaRespondedor> FInstala;
  // Owns the edits, the list and the process, so the plain pointers in this fixture are valid only
  // while it lives. Declared after FBanco, it is destroyed before the database.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // A member and not a local of SetUp, because the process receives its address and Execute runs
  // after SetUp has returned.
  TTipoRecontabiliza FEscolhas;
  TInconsistencias_KVT* FLista = nullptr;
  TProcessoRecontabilizacaoLancamento* FProcesso = nullptr;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(s)) {
      std::string t;
      // Joins the columns with a bar and writes a null as "-", so a row of 101 and null reads
      // "101|-" and can be compared as one string.
      for (size_t i = 0; i < r.size(); ++i) t += (i ? "|" : "") + (r[i].IsNull() ? std::string("-") : r[i].AsString());
      w.push_back(t);
    }
    return w;
  }
  void SetUp() override {
    RegistraContabilizaGrupoRedZ();
    FInstala = std::make_unique<TInstalaRespondedor>(FDialogos);
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Loja')");
    // The settings carry reference 202401 while the reading is of March, so the tests also depend
    // on an earlier reference serving later months.
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 5)");
    Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
         "values (5, 0, 0, 0)");
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) values (5102000, 'TRUE')");
    // The only account rule: amounts of nature 5102000 are debited to 101 and credited to 201. The
    // second test deletes this row to make the accounts missing.
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (1, 5, 'NATVLAN(5102000)', 101, 201)");
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDVALVENBRU, BDNUMCUPINI, BDNUMCUPFIN, BDPOSCRZ) "
         "values (1, 70, '2024-03-05', 100, 10, 20, 3)");
    Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, BDVLRCONTAB) "
         "values (1, 70, 1, 5102000, 0, 60)");
    // Same nature and payment condition as the line before; only the order and the amount differ.
    // The 60 and 40 make up the 100 expected in one posting.
    Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, BDVLRCONTAB) "
         "values (1, 70, 2, 5102000, 0, 40)");
    auto* wEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmpresa->SetValor(1);
    auto* wIni = new TEdit_Date_Padrao_KVT(FDono.get());
    // The period covers the whole month, so the reading of 2024-03-05 falls inside it.
    wIni->SetData(EncodeDate(2024, 3, 1));
    auto* wFim = new TEdit_Date_Padrao_KVT(FDono.get());
    wFim->SetData(EncodeDate(2024, 3, 31));
    FLista = new TInconsistencias_KVT(FDono.get());
    FProcesso = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
    FProcesso->SetCodEmpresaEdit(wEmpresa);
    FProcesso->SetDataIni(wIni);
    FProcesso->SetDataFim(wFim);
    FProcesso->SetInconsistencia(FLista);
    // These three kinds are switched off, and the choice for Redução Z keeps its default, on which
    // both tests rely.
    FEscolhas.Entrada = FEscolhas.Saida = FEscolhas.Servico = false;
    FProcesso->SetTipoRecontabiliza(&FEscolhas);
  }
  void TearDown() override { FInstala.reset(); }
};

TEST_F(RecontRedZ_CGR, PostaOGrupoEUmaSegundaVezDeixaUmSoConjunto) {
  FProcesso->Execute(FDono.get());
  EXPECT_EQ(FLista->Count(), 0);
  const auto wPrimeira = Linhas("select l.BDDEBITO, l.BDCREDITO, l.BDVALOR, t.BDCHAVECFOP from QNAB_EMPRESAS_TLAN l "
                                "join TOL_OKA_EMP_TREDZVARCFOP t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)");
  ASSERT_EQ(wPrimeira.size(), 1u);  // the two lines of one nature are one group
  // Debit 101, credit 201, the sum 60 + 40, and the reading's key 70 in the link row.
  EXPECT_EQ(wPrimeira[0], "101|201|100|70");
  FProcesso->Execute(FDono.get());
  EXPECT_EQ(Linhas("select l.BDDEBITO, l.BDCREDITO, l.BDVALOR, t.BDCHAVECFOP from QNAB_EMPRESAS_TLAN l "
                   "join TOL_OKA_EMP_TREDZVARCFOP t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)"),
            wPrimeira);
  // Counted without the join: a posting left over from the first run but stripped of its link
  // would not show in the query above.
  EXPECT_EQ(Linhas("select count(*) from QNAB_EMPRESAS_TLAN"), std::vector<std::string>{"1"});
  // One dialog per run, so index 1 is the message of the second.
  ASSERT_EQ(FDialogos.Dialogos().size(), 2u);
  EXPECT_EQ(FDialogos.Dialogos()[1].FMensagem, "Processo concluido com sucesso!");
}

TEST_F(RecontRedZ_CGR, ContaFaltandoAbortaSemTocarNasPostagensAntigas) {
  FProcesso->Execute(FDono.get());
  const auto wAntes = Linhas("select BDCHAVE, BDVALOR from QNAB_EMPRESAS_TLAN");
  ASSERT_EQ(wAntes.size(), 1u);
  Exec("delete from TCONF_CONTAS_ONLINE");
  FProcesso->Execute(FDono.get());
  EXPECT_GT(FLista->Count(), 0);
  // The key is compared along with the value, so a posting deleted and written again under a new
  // key would not pass as untouched.
  EXPECT_EQ(Linhas("select BDCHAVE, BDVALOR from QNAB_EMPRESAS_TLAN"), wAntes);
  // The first run left its own message in the list, so the last one is read.
  EXPECT_EQ(FDialogos.Dialogos().back().FMensagem,
            "Processo foi abortado porque há inconsistências nos lançamentos de redução Z!");
}

}  // namespace contabiliza_grupo_redz_test
}  // namespace escrita
