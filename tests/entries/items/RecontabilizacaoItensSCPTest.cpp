// The period re-accounting of an item accounted by the company's SCP, on a copy of the template
// database: its postings are made again in the SCP's books, where a save makes them, their links
// naming those books, and once only however often the period is re-accounted. Incoming and outgoing
// items alike.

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
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace RecontabilizacaoItensSCPTest_ {

// Runs the re-accounting process twice over March 2024 for company 1, whose single item belongs to
// SCP 3, and reads the resulting postings back by SQL. Each parameter set supplies the inserts for
// one direction, incoming or outgoing, and the link table and column through which its postings
// are found. The test first writes the companies, the SCP mapping, the accounting rules and the
// entry, then binds the process to edits holding the company and period, and compares the books
// after each pass. Both directions share the same accounts and value, so one expected result
// serves both.
struct TCasoSCP {
  const char* Nome;
  bool Entrada;  // incoming, else outgoing
  const char* Cabecalho;
  const char* Item;
  // Link table and the column in it that holds the entry's key; both are spliced into the SQL as
  // identifiers, so they must be literal schema names.
  const char* Vinculo;
  const char* Coluna;
};

class RecontabilizacaoItensSCP : public ::testing::TestWithParam<TCasoSCP> {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FDialogos;
  // Declared after FDialogos so that it is destroyed first, even if TearDown has not already
  // released it.
  std::unique_ptr<TInstalaRespondedor> FInstala;
  // Owner of the edits, the list and the process created with plain new below. As the last member
  // it is destroyed first, while the database and the dialog script still exist.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void SetUp() override { FInstala = std::make_unique<TInstalaRespondedor>(FDialogos); }
  void TearDown() override { FInstala.reset(); }
};

TEST_P(RecontabilizacaoItensSCP, TheItemsPostingsAreMadeAgainInTheSCPsBooksOnceHoweverOftenReaccounted) {
  const TCasoSCP c = GetParam();
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (8, 'SCP')");
  // Ties SCP 3 of company 1 to the books of company 8 for 202403. The item carries BDCODSCP 3, and
  // that is how an entry of company 1 ends up posted under 8.
  Exec("INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) VALUES (1, 3, 202403, 8)");
  // The settings are dated 202401 while the entry is from March, so the expected postings depend
  // on an earlier reference still applying.
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 5)");
  Exec("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "VALUES (5, 0, 0, 0)");
  Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (1, 202401, 3, 4)");
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (5102000, 'TRUE')");
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1102000, 'TRUE')");
  // One rule for each nature, both debiting 101 and crediting 201. The item's 100 under its own
  // nature therefore gives a single posting of 100.00 in either direction.
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
       "BDCLASSIFBUSCA) VALUES (1, 5, 'NATVLAN(5102000)', 101, 201, '03.001.000000002.000000001.A00000111')");
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
       "BDCLASSIFBUSCA) VALUES (2, 5, 'NATVLAN(1102000)', 101, 201, '03.001.000000002.000000001.A00000111')");
  Exec(c.Cabecalho);
  Exec(c.Item);

  auto* wEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmpresa->SetValor(1);
  auto* wIni = new TEdit_Date_Padrao_KVT(FDono.get());
  wIni->SetData(EncodeDate(2024, 3, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(FDono.get());
  wFim->SetData(EncodeDate(2024, 3, 31));
  auto* wLista = new TInconsistencias_KVT(FDono.get());
  // The process receives the address of this local, so it must outlive both Execute calls.
  TTipoRecontabiliza wEscolhas;
  wEscolhas.Entrada = c.Entrada;
  wEscolhas.Saida = !c.Entrada;
  wEscolhas.Servico = wEscolhas.RedZ = false;
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
  p->SetCodEmpresaEdit(wEmpresa);
  p->SetDataIni(wIni);
  p->SetDataFim(wFim);
  p->SetTipoRecontabiliza(&wEscolhas);
  p->SetInconsistencia(wLista);

  // "books|link's BDCODEMPNAB|debit|credit|value" of the entry's postings through their links, then
  // the postings without a link.
  const std::string wVinculo = c.Vinculo, wColuna = c.Coluna;
  // The link row stays under company 1 while its posting may sit in other books: BDCODEMPNAB names
  // them, and null or 0 falls back to the link's own company. With 8 there, the join looks for the
  // posting in company 8.
  auto wLivros = [&] {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select l.BDCODEMP, t.BDCODEMPNAB, l.BDDEBITO, l.BDCREDITO, l.BDVALOR from " + wVinculo +
             " t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and "
             "l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 1 and t." + wColuna + " = 20"))
      w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef() + "|" +
                  l[3].AsStringDef() + "|" + l[4].AsCurrency().ToFixed(2, '.'));
    // Always appended, so the result has a last line even when no link exists. A posting left
    // behind by a pass that replaced only its link would be counted here.
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from " +
                                     wVinculo + " t where coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) = "
                                                "l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)")));
    return w;
  };
  // Nothing is posted beforehand, so pass 0 creates the posting and pass 1 has to replace it. A
  // duplicate would show as a second line or as an unlinked posting.
  for (int i = 0; i < 2; ++i) {
    p->Execute(FDono.get());
    // Reported without stopping, so the book checks still run and show what was posted.
    for (const auto& m : wLista->Itens()) ADD_FAILURE() << m.FMensagem;
    EXPECT_EQ(wLivros(), (std::vector<std::string>{"8|8|101|201|100.00", "sem vínculo 0"})) << i;
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1"), 0) << i;
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << i;
  }
}

// Both entries use key 20, which the query in the test has fixed, and a date inside the period.
INSTANTIATE_TEST_SUITE_P(
    Tipos, RecontabilizacaoItensSCP,
    ::testing::Values(
        TCasoSCP{"Entrada", true,
                 "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT, BDDATAEMISSAO, BDCODSITNF, "
                 "BDNUMDOCINI) VALUES (1, 20, '2024-03-05', '2024-03-05', 0, '55')",
                 "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP, "
                 "BDREFSOC) VALUES (1, 20, 1, 1102000, 100, 3, 202403)",
                 "TOL_OKA_EMP_TMOVENT", "BDCHAVEENT"},
        TCasoSCP{"Saida", false,
                 "INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDCODSITNF, BDNUMDOCINI) "
                 "VALUES (1, 20, '2024-03-05', 0, '55')",
                 "INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP) "
                 "VALUES (1, 20, 1, 5102000, 100, 3)",
                 "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI"}),
    [](const ::testing::TestParamInfo<TCasoSCP>& i) { return std::string(i.param.Nome); });

}  // namespace RecontabilizacaoItensSCPTest_
