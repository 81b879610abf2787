// Per-CFOP lines, ECF documents and items of a reading, the composition of a reading's managers, the
// checks of imported readings and the commit of a session with every child.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/DateTime.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace {

// An owner that answers the class name of the importer of analytic rows.
class TDonoImportacaoC490_Composicao : public TComponent {
public:
  using TComponent::TComponent;
  // CreateMGR chooses the table for the analytic rows by the owner's class name, so this exact
  // text is what selects the stored table. The first test compares the result with that of a plain
  // TComponent owner.
  std::string_view ClassName() const override { return "TImportacaoReducaoZC490MGR"; }
};

// Builds staged readings through the managers themselves, not by SQL, so that their checks see the
// rows as an import would. The helpers fill the header, a rate total and a CFOP line; documents
// and items are filled inside the tests that need them. Rows posted through a manager reach the
// staging tables with CommitRetanning, which the tests call before counting staged rows by SQL.
class ComposicaoRedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Destroyed before FBanco because it is declared after it, so managers it owns go while the
  // database is still open.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  // Held by pointer so that a test can drop it halfway and install another responder in its place.
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);

  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }

  // A staged reading of machine number 7, series "S1", on 05/03/2024, CRO 1, CRZ prCRZ.
  void Leitura(TOKA_EMP_TREDZMGR* m, int prChave, int prOrdemMaq, int prCRZ, Currency prBruto) {
    m->Append();
    // Ties the row to the manager's import session. The staging tables are read, checked and
    // committed by session number, so a row with another number would be left out.
    m->FieldByName("BDSESSAO").SetAsInteger(m->GetSessaoImp());
    m->SetCODEMP(1);
    m->SetCHAVE(prChave);
    m->SetORDEMMAQ(prOrdemMaq);
    m->SetDATAREDZ(EncodeDate(2024, 3, 5));
    m->SetPOSCRO(1);
    m->SetPOSCRZ(prCRZ);
    // Makes the coupon number depend on the key: reading 70 gets 570, which the commit test later
    // finds as the document number of its posting.
    m->SetNUMCUPFIN(500 + prChave);
    m->SetVALVENBRU(prBruto);
    // Machine number and series are the same for each reading built here, so two readings with
    // equal company and CRZ count as duplicates. A test avoids that by changing prCRZ.
    m->FieldByName("bdNRMAQ").SetAsInteger(7);
    m->FieldByName("bdSERIEMAQ").SetAsString("S1");
    m->Post();
  }
  // The rate is fixed at 18 and the ICMS value is left unset: the check that uses these rows
  // compares the sum of the bases with the net value.
  void TotalAliquota(TOKA_EMP_TREDZVARALIQMGR* a, int prChave, int prOrdem, Currency prBase) {
    a->Append();
    a->FieldByName("BDSESSAO").SetAsInteger(a->GetSessaoImp());
    a->SetCODEMP(1);
    a->SetCHAVE(prChave);
    a->SetORDEMICMS(prOrdem);
    a->SetALIQICMS(Currency(18));
    a->SetBASEICMS(prBase);
    a->Post();
  }
  // Posts a line for company 1. Tests that need a line of another company fill the fields
  // themselves. The nature is not verified here; 0 or an unregistered code is accepted and left to
  // the later check.
  void Linha(TOKA_EMP_TREDZVARCFOPMGR* l, int prChave, int prOrdem, int prNat, double prValor) {
    l->Append();
    l->FieldByName("BDSESSAO").SetAsInteger(l->GetSessaoImp());
    l->SetCODEMP(1);
    l->SetCHAVE(prChave);
    l->SetORDEMVARCFOP(prOrdem);
    l->SetCODNAT(prNat);
    l->SetCONDPGTO(1);
    l->SetVLRCONTAB(prValor);
    l->Post();
  }
};

TEST_F(ComposicaoRedZ, BulkImportUnderTheAnalyticRowsImporterBindsC490ToTheStoredTable) {
  TDonoImportacaoC490_Composicao wDonoC490(nullptr);
  // The three flags are, in order, registration, integration and bulk file, as the next test names
  // them. All three on gives the staged composition.
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(&wDonoC490, true, true, true);
  ASSERT_NE(h->GetDAORedZC490(), nullptr);
  // The one child bound to a stored table; the others checked below point at their TMP_ tables.
  EXPECT_EQ(h->GetDAORedZC490()->GetTableName(), "OKA_EMP_TREDZC490");
  EXPECT_EQ(h->GetDAORedZC425()->GetTableName(), "TMP_OKA_EMP_TREDZC425_TEMP");
  EXPECT_EQ(h->GetOKA_EMP_TREDZVARCFOP()->GetTableName(), "TMP_OKA_EMP_TREDZVARCFOP_TEMP");
  EXPECT_EQ(h->GetOKA_EMP_TREDZVARCFOP()->GetTypePost(), tpIntegracao);
  EXPECT_EQ(h->GetDAODocECF()->GetTableName(), "TMP_OKA_EMP_TDOCECF_TEMP");
  EXPECT_EQ(h->GetDAODocECF()->GetDAOItemDocECF()->GetTableName(), "TMP_OKA_EMP_TITEMDOCECF_TEMP");
  EXPECT_EQ(h->GetDAODocECF()->GetDAOItemDocECF()->GetPacketRecords(), 4000);
  EXPECT_EQ(h->GetDAORedZ60I()->GetTableName(), "TMP_OKA_EMP_TREDZ60I_TEMP");
  // The children must carry the header's session number, since checks and commit gather the rows
  // of a reading by that number. A child with its own number would have its rows ignored.
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(h->GetDAODocECF()), static_cast<TDAOFactory*>(h->GetDAORedZC425()),
                         static_cast<TDAOFactory*>(h->GetOKA_EMP_TREDZVARCFOP()),
                         static_cast<TDAOFactory*>(h->GetOKA_EMP_TREDZVARALIQISS())})
    EXPECT_EQ(d->GetSessaoImp(), h->GetSessaoImp());
  // The bulk composition leaves these two out, so code using them has to expect null here.
  EXPECT_EQ(h->GetDAOF500(), nullptr);
  EXPECT_EQ(h->GetOKA_EMP_TMOVSTATUS(), nullptr);
  // Any other owner stages the analytic rows too.
  EXPECT_EQ(TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true)->GetDAORedZC490()->GetTableName(),
            "TMP_OKA_EMP_TREDZC490_TEMP");
}

TEST_F(ComposicaoRedZ, ReadOnlyAndUnstagedImportComposeNothingEditingPostsOnlyTheInMemoryStatus) {
  // One read-only combination and two imports without bulk file. None of them creates children, so
  // the getters return null.
  for (auto [wCad, wInteg, wHuge] : {std::tuple{false, false, false}, {true, true, false}, {false, true, false}}) {
    auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), wCad, wInteg, wHuge);
    EXPECT_EQ(h->GetDAODocECF(), nullptr);
    EXPECT_EQ(h->GetDAORedZC425(), nullptr);
    EXPECT_EQ(h->GetOKA_EMP_TREDZVARCFOP(), nullptr);
    EXPECT_EQ(h->GetOKA_EMP_TMOVSTATUSAut(), nullptr);
    EXPECT_TRUE(h->GetAggregates().empty());
  }
  // Registration without import is the screen's editing mode. Here the children exist but work in
  // memory.
  auto* e = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, false, false);
  ASSERT_NE(e->GetOKA_EMP_TMOVSTATUSAut(), nullptr);
  // Two status managers with opposite roles: this one is bound to the table and is not posted with
  // the header, while the other is posted with it but stays in memory.
  EXPECT_FALSE(e->GetOKA_EMP_TMOVSTATUSAut()->GetPostAggregate());
  EXPECT_EQ(e->GetOKA_EMP_TMOVSTATUSAut()->GetTypePost(), tpTable);
  EXPECT_TRUE(e->GetOKA_EMP_TMOVSTATUS()->GetPostAggregate());
  EXPECT_EQ(e->GetOKA_EMP_TMOVSTATUS()->GetTypePost(), tpMemory);
  EXPECT_EQ(e->GetOKA_EMP_TREDZVARCFOP()->GetTypePost(), tpMemory);
  EXPECT_EQ(e->GetOKA_EMP_TREDZVARCFOP()->GetOrderField(), "BDORDEMVARCFOP");
  EXPECT_EQ(e->GetDAODocECF()->GetTypePost(), tpMemory);
  EXPECT_EQ(e->GetDAODocECF()->GetDAOItemDocECF()->GetTypePost(), tpMemory);
  EXPECT_EQ(e->GetOKA_EMP_TREDZVARCFOP()->GetParent(), e);
}

// Two staged readings equal in company, machine number, series, date, CRO and CRZ: the second is a
// duplicate and skips the machine and base checks; order 0 is reported without lookup; the rate
// totals may reach the net value after rounding, not a cent more; any message marks the lines.
TEST_F(ComposicaoRedZ, ChecksOfStagedReadings) {
  // Registers machine order 3 and no other, so order 9 used below is unknown and order 0 counts as
  // not informed.
  Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 3, 7, 'S1')");
  TObjListaDAOConsulta wLista(nullptr);
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  h->SetObjListaDaoConsulta(&wLista);
  // Loads the stored readings of company 1, with no further filter, as the base for the duplicate
  // check. There are none here, so the duplicate found below comes from the import itself.
  h->SetDAORedZExistentes(Variant(1), TTextoSQL());
  // Parse reads the comma as decimal separator. The net value of 100.004 is rounded to 100.00
  // before the comparison, and the bases 60 + 40 = 100.00 are just within it.
  Leitura(h, 1, 3, 10, Currency::Parse("100,004"));  // base 100.00: passes
  Leitura(h, 2, 3, 10, Currency(100));                // duplicate of 1
  Leitura(h, 3, 0, 11, Currency(100));                // no machine order
  Leitura(h, 4, 9, 12, Currency(100));                // machine not registered; base 100.01 fails
  auto* a = h->GetOKA_EMP_TREDZVARALIQ();
  TotalAliquota(a, 1, 1, Currency::Parse("60"));
  TotalAliquota(a, 1, 2, Currency::Parse("40"));
  // A base of 500 against a net value of 100 would fail, but reading 2 is a duplicate and its base
  // is not checked. The missing message is the point of this row.
  TotalAliquota(a, 2, 1, Currency::Parse("500"));
  // One cent above the net value of 100.00, the smallest excess that must be reported.
  TotalAliquota(a, 4, 1, Currency::Parse("100,01"));
  auto* l = h->GetOKA_EMP_TREDZVARCFOP();

  TInconsistencias_KVT wIncon(nullptr);
  // Starts a run and empties the cache of keys seen so far. It has to come before the loop,
  // because each checked reading is compared with those checked earlier in the same run.
  h->GetInicioProcessoInconsistencia(&wIncon);
  std::vector<bool> wLinhasInconsistentes;
  // The check works on the current record, so the caller moves the cursor. The mark on the lines
  // manager is read inside the loop, while it still belongs to the reading just checked.
  for (h->First(); !h->Eof(); h->Next()) {
    h->GetInconsistenciaRegistroDAO(&wIncon);
    wLinhasInconsistentes.push_back(l->GetLancOnLineInconsistente());
  }
  // Reading 1 gives no message, 2 gives the duplicate, 3 the missing machine order, and 4 two
  // messages, since an unknown machine does not end its checks.
  ASSERT_EQ(wIncon.Count(), 4);
  EXPECT_EQ(wIncon.Items(0).FMensagem,
            "MRC: 2: já existe na base de dados ou na própria importação (número, série da máquina, data de emissão "
            "do lançamento, CRO e CRZ)!");
  EXPECT_EQ(wIncon.Items(0).FCategoria, ciRegistroDuplicado);
  EXPECT_EQ(wIncon.Items(1).FMensagem, "MRC: 3 possui a ordem de máquina 0 não informada!");
  EXPECT_EQ(wIncon.Items(1).FCategoria, ciNenhum);
  EXPECT_EQ(wIncon.Items(2).FMensagem, "MRC: 4 possui a ordem de máquina 9 não existente na base!");
  EXPECT_EQ(wIncon.Items(3).FMensagem, "MRC: 4: total da base de ICMS não pode ser maior que o valor líquido!");
  // The mark covers whole readings: 2, 3 and 4 are marked for different reasons, a duplicate just
  // like a failed base.
  EXPECT_EQ(wLinhasInconsistentes, (std::vector<bool>{false, true, true, true}));

  // A new run starts with an empty cache: the first reading is no duplicate of itself.
  TInconsistencias_KVT wNova(nullptr);
  h->GetInicioProcessoInconsistencia(&wNova);
  h->First();
  h->GetInconsistenciaRegistroDAO(&wNova);
  EXPECT_EQ(wNova.Count(), 0);
}

TEST_F(ComposicaoRedZ, ALockedDuplicateGetsBothMessagesAndNoOtherCheck) {
  DefineUsuarioSessao(4, "Maria");
  // Locks March 2024 for company 1, which covers the fixed date of 5 March that Leitura gives both
  // readings.
  Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
       "VALUES (1, 1, 3, 'frLancamentoReducaoZ', '2024-03-01', '2024-03-31')");
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  // Machine order 0 would normally bring the "não informada" message. Its absence below shows that
  // a locked reading skips that check, even when it is no duplicate.
  Leitura(h, 1, 0, 10, Currency(100));
  Leitura(h, 2, 0, 10, Currency(100));
  TInconsistencias_KVT wIncon(nullptr);
  h->GetInicioProcessoInconsistencia(&wIncon);
  for (h->First(); !h->Eof(); h->Next()) h->GetInconsistenciaRegistroDAO(&wIncon);
  // The session user is shared state outside the fixture. It is reset before the first ASSERT so
  // that a failure there can't leave it set for later tests.
  DefineUsuarioSessao(0, "");
  ASSERT_EQ(wIncon.Count(), 3);
  const std::string wBloqueio = ", você não tem permissão para gerar ou excluir nesse período, verifique os "
                                "bloqueios de lançamentos.";
  // Order of the messages: the lock of reading 1, then for reading 2 the lock followed by the
  // duplicate. The duplicate check still runs on a locked reading.
  EXPECT_EQ(wIncon.Items(0).FMensagem, "MRC: 1: Maria" + wBloqueio);
  EXPECT_EQ(wIncon.Items(1).FMensagem, "MRC: 2: Maria" + wBloqueio);
  EXPECT_EQ(wIncon.Items(2).FCategoria, ciRegistroDuplicado);
}

TEST_F(ComposicaoRedZ, TreeOfServerInconsistenciesLocatesEachRowAndNamesTheAccountingPlan) {
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
  // A reference of 190001 puts the parameter in force long before the reading, and plan 3 is the
  // number expected in the account message.
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 190001, 3)");
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  Leitura(h, 8, 3, 10, Currency(100));
  const std::string s = std::to_string(h->GetSessaoImp());
  // Three rows at three depths: a CFOP line, a document item and the reading itself. The columns
  // left null tell them apart, and the query derives the staging table and the row's key from
  // those that are filled.
  Exec("INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, "
       "BDCODINCONSISTENCIA) VALUES (" + s + ", 1, 8, 2, 5102000, 1, 27)");
  Exec("INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM, "
       "BDCODINCONSISTENCIA) VALUES (" + s + ", 1, 8, 4, 5, 843)");
  Exec("INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) VALUES (" + s + ", 1, 8, 840)");
  // Sorting by the text fixes the order of the assertions: "8, L" comes before "8, o", and the
  // comma before the colon of "8:".
  const auto w = FBanco.Conexao().ConsultaSQL(h->GetSQLInconsistencias_HugeFile() + " ORDER BY 1");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0][0].AsString(), "Redução Z - Chave 8, Lançamento de várias CFOP´s - : conta não encontrada "
                                "(plano: 3 - CFOP: 5.102-000 - condição: Prazo). ");
  // The third column is a complete condition for finding the faulty row in the table named by the
  // fourth. The line's order is part of it here, while the reading's own row further down stops at
  // the key.
  EXPECT_EQ(w[0][2].AsString(), "WHERE BDSESSAO = " + s + " AND BDCODEMP = 1 AND BDCHAVE = 8 AND BDORDEMVARCFOP=2;");
  EXPECT_EQ(w[0][3].AsString(), "TMP_OKA_EMP_TREDZVARCFOP_TEMP");
  EXPECT_EQ(w[1][0].AsString(), "Redução Z - Chave 8, ordem doc. 4, ordem 5: item sem documento ECF na importação!");
  EXPECT_EQ(w[1][3].AsString(), "TMP_OKA_EMP_TITEMDOCECF_TEMP");
  EXPECT_EQ(w[2][0].AsString(), "Redução Z - Chave 8: data da redução Z não informada!");
  EXPECT_EQ(w[2][2].AsString(), "WHERE BDSESSAO = " + s + " AND BDCODEMP = 1 AND BDCHAVE = 8;");
  // The header's own list holds only the reading's row, the lines' list only the line's.
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL(h->GetSQLInconsistencias()).size(), 1u);
  const auto wLinhas = FBanco.Conexao().ConsultaSQL(h->GetOKA_EMP_TREDZVARCFOP()->GetSQLInconsistencias());
  // The same inconsistency appears here in the wording of the lines' own list, with the nature
  // written 5.102.000 and no plan or payment condition.
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(wLinhas[0][4].AsString(),
            "Redução Z chave: 8, Lançamento de várias CFOP´s, CFOP - 5.102.000: conta não encontrada");
}

TEST_F(ComposicaoRedZ, LinesChecksStagingAndTheMissingSimplesNacionalAggregate) {
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT) VALUES (5102000)");
  TObjListaDAOConsulta wLista(nullptr);
  auto* l = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, true, tpMemory, true);
  // A line manager composed without its Simples Nacional rows.
  ASSERT_NE(l->GetDaoAgregado("TOKA_EMP_TREDZSNMGR"), nullptr);
  l->RemoveAggregateDAO(l->GetDaoAgregado("TOKA_EMP_TREDZSNMGR"));
  l->SetObjListaDaoConsulta(&wLista);
  // Loads the registered natures with no filter. It must run after the insert above, or 5102000
  // would be unknown too.
  l->SetDAONaturezaExistentes(TTextoSQL());
  // Nature 0, a registered one and an unregistered one. The first and the third get the same
  // message, so a missing nature is treated like an unknown one.
  Linha(l, 5, 1, 0, 10);
  Linha(l, 5, 2, 5102000, 10);
  Linha(l, 5, 3, 5405000, 10);
  TInconsistencias_KVT wIncon(nullptr);
  std::vector<bool> wMarcadas;
  for (l->First(); !l->Eof(); l->Next()) {
    // Cleared before each line so that the value stored below is that line's own result and not
    // the previous line's.
    l->SetLancOnLineInconsistente(false);
    l->GetInconsistenciaRegistroDAO(&wIncon);
    wMarcadas.push_back(l->GetLancOnLineInconsistente());
  }
  ASSERT_EQ(wIncon.Count(), 2);
  EXPECT_EQ(wIncon.Items(0).FMensagem,
            "Redução Z chave: '5', Lançamento de várias CFOP´s da ordem: '1': CFOP não cadastrada na base!");
  EXPECT_EQ(wIncon.Items(1).FMensagem,
            "Redução Z chave: '5', Lançamento de várias CFOP´s da ordem: '3': CFOP não cadastrada na base!");
  EXPECT_EQ(wMarcadas, (std::vector<bool>{true, false, true}));
  // Without the Simples Nacional aggregate the programmer is warned on screen ...
  ASSERT_EQ(FRoteiro.Dialogos().size(), 3u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Programador.: Faltou setar o agregado do simples nacional!");
  // ... and an unattended run goes on.
  FInstala.reset();
  TRespondedorDesassistido wDesassistido;
  TInstalaRespondedor wInstala(wDesassistido);
  TInconsistencias_KVT wOutra(nullptr);
  l->First();
  EXPECT_NO_THROW(l->GetInconsistenciaRegistroDAO(&wOutra));
  // The line with nature 0 still gets its message, so the unanswered warning does not cut the
  // check short.
  EXPECT_EQ(wOutra.Count(), 1);

  // Staging of the screen: the ICMS value at two places only with base and rate; ISS moves there.
  l->SetDados(nullptr, 1, 5, 1, 5102000, Currency(100), Currency(), Currency::Parse("33,33"), Currency(18),
              Currency(), Currency(), Currency(), Currency(), Variant(-3), Variant(), "obs", false);
  // The last argument marks a service line. Its 100 and 5 arrive in the ICMS positions and are
  // moved to the ISS fields as a base of 100 and a value of 5, leaving the ICMS fields at zero.
  l->SetDados(nullptr, 1, 5, 2, 5933000, Currency(100), Currency(), Currency(100), Currency(5), Currency(),
              Currency(), Currency(), Currency(), Variant(12), Variant(4), "", true);
  // Base without rate: the ICMS value stays zero.
  l->SetDados(nullptr, 1, 5, 3, 5102000, Currency(100), Currency(), Currency(100), Currency(), Currency(),
              Currency(), Currency(), Currency(), Variant(), Variant(), "", false);
  ASSERT_EQ(l->getCountVarCFOP(), 3);
  // Refers to the manager's own list and is of no use once ApagaListaDadosCFOP has run, so all
  // reads of it come before that call.
  const auto& d = *l->GetDadosTempCFOP();
  EXPECT_EQ(d[0].FVLRICMS, Currency::Parse("6"));  // 33.33 x 18 / 100 = 5.9994
  EXPECT_EQ(d[0].FCODTER, 0);
  EXPECT_EQ(d[1].FBASEICMS, Currency());
  EXPECT_EQ(d[1].FVLRICMS, Currency());
  EXPECT_EQ(d[1].FBASEISS, Currency(100));
  EXPECT_EQ(d[1].FVLRISS, Currency(5));
  EXPECT_EQ(d[1].FCODTER, 12);
  EXPECT_EQ(d[2].FVLRICMS, Currency());
  l->ApagaListaDadosCFOP();
  EXPECT_EQ(l->getCountVarCFOP(), 0);
  // Arguments are the SCP code and then the company. Code 0 and a code without a record, like 3
  // below, both answer 0; code 2 answers the company registered for it, 30.
  EXPECT_EQ(l->GetCodEmpSCP(0, 1), 0);
  Exec("INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) VALUES (1, 2, 202401, 30)");
  EXPECT_EQ(l->GetCodEmpSCP(2, 1), 30);
  EXPECT_EQ(l->GetCodEmpSCP(3, 1), 0);
  EXPECT_EQ(TOKA_EMP_TREDZVARCFOPMGR::SetParticipanteAutomatico(FDono.get(), 1, 202403), 0);
  // A field name carrying SQL text is refused with an exception, whereas a plain name such as
  // BDVLRCONTAB is totalled in a later test.
  EXPECT_THROW(l->getTotal("BDVLRCONTAB) FROM TUSUARIO --"), Exception);

  // Link values are written to the staged lines only for auto-increment links, by their digits.
  l->CommitRetanning();
  l->CommandText("SELECT * FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDSESSAO = " + std::to_string(l->GetSessaoImp()));
  // These are the three lines posted with Linha. The SetDados entries lived in the temporary list,
  // were cleared above and did not become rows.
  ASSERT_EQ(l->RecordCount(), 3);
  l->SetUpdateRegHugeFileForTpIntegracao("BDCODTER", Variant(std::string("12-3")), ltInteger);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDCODTER = 123"), 0);
  // With ltAutoInc the digits of "12-3" become 123 and are written to all three staged lines. The
  // same call with ltInteger just before changed nothing.
  l->SetUpdateRegHugeFileForTpIntegracao("BDCODTER", Variant(std::string("12-3")), ltAutoInc);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDCODTER = 123 AND BDCHAVE = 5"), 3);
}

TEST_F(ComposicaoRedZ, DocumentsAndItemsChecksLookupsAndServerOrders) {
  auto* doc = TOKA_EMP_TDOCECFMGR::CreateMGR(FDono.get(), true, false, true, true);
  // Called once with an empty registry and again after the insert. The second call has to load
  // afresh, otherwise participant 44 would be reported as missing.
  doc->SetDAOTerceirosExistentes();
  Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (44, 'Cliente')");
  doc->SetDAOTerceirosExistentes();
  auto wDoc = [&](int prOrdem, int prTer) {
    doc->Append();
    doc->FieldByName("BDSESSAO").SetAsInteger(doc->GetSessaoImp());
    doc->SetCODEMP(1);
    doc->SetCHAVE(9);
    doc->SetORDEMDOCECF(prOrdem);
    doc->SetCODTER(prTer);
    doc->FieldByName("bdALTCODTER").SetAsInteger(1);
    doc->Post();
  };
  // Participant 0 stands for none and passes, 44 is registered, and 45 is unknown and gives the
  // single message expected.
  wDoc(1, 0);
  wDoc(2, 44);
  wDoc(3, 45);
  TInconsistencias_KVT wIncon(nullptr);
  for (doc->First(); !doc->Eof(); doc->Next()) doc->GetInconsistenciaRegistroDAO(&wIncon);
  ASSERT_EQ(wIncon.Count(), 1);
  EXPECT_EQ(wIncon.Items(0).FMensagem, "Documento ECF: chave '9', ordem  '3': participante não existente na base!");

  auto* it = doc->GetDAOItemDocECF();
  ASSERT_TRUE(doc->SearchKey("BDORDEMDOCECF", {Variant(2)}));  // the items shown are the document's
  auto wItem = [&](int prOrdem, const Variant& prCST, const Variant& prMarca) {
    it->Append();
    it->FieldByName("BDSESSAO").SetAsInteger(it->GetSessaoImp());
    it->SetCODEMP(1);
    it->SetCHAVE(9);
    it->SetORDEMDOCECF(2);
    it->SetORDEMITEM(prOrdem);
    it->SetCODCSTICMS(prCST);
    // Item 1 carries a mark while item 2 has none. With the mark the product message is given and
    // the missing CST is not mentioned; without it the missing CST is reported.
    it->FieldByName("BDINCONSISTENTE").SetAsVariant(prMarca);
    it->Post();
  };
  wItem(1, Variant(), Variant(6));  // product and CST missing: only the product
  wItem(2, Variant(), Variant());
  wItem(3, Variant(20), Variant());
  TInconsistencias_KVT wItens(nullptr);
  for (it->First(); !it->Eof(); it->Next()) it->GetInconsistenciaRegistroDAO(&wItens);
  ASSERT_EQ(wItens.Count(), 2);
  EXPECT_EQ(wItens.Items(0).FMensagem,
            "Item do doc. ECF: chave '9', ordem doc. '2', ordem '1': produto não existente na base ou inconsistente!");
  EXPECT_EQ(wItens.Items(1).FMensagem, "Item do doc. ECF: chave 9, ordem doc. '2', ordem '2': CST ICMS inválida!!");
  // Read outside an import: no message.
  Exec("INSERT INTO OKA_EMP_TITEMDOCECF (BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM) VALUES (1, 9, 1, 1)");
  // Import flags off: the stored item has no product and no CST, yet the check stays silent
  // because it applies to imported rows.
  auto* wLeitura = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(FDono.get(), false, false, false, false);
  wLeitura->Open();
  TInconsistencias_KVT wNenhuma(nullptr);
  wLeitura->GetInconsistenciaRegistroDAO(&wNenhuma);
  EXPECT_EQ(wNenhuma.Count(), 0);

  // The consultation list holds one document manager, loaded once.
  TObjListaDAOConsulta wLista(nullptr);
  // The first call creates the manager, puts it in the list and loads it; the second finds it
  // there. The load counter staying at 1 proves that the data was not read twice.
  auto* c1 = TOKA_EMP_TDOCECFMGR::GetDAODocECF(FDono.get(), &wLista, Variant(1), TTextoSQL());
  auto* c2 = TOKA_EMP_TDOCECFMGR::GetDAODocECF(FDono.get(), &wLista, Variant(1), TTextoSQL());
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(c1->GetCargasExistentes(), 1);
  EXPECT_NE(c1->GetDAORedZ(), nullptr);
  EXPECT_NE(c1->GetDAOItemDocECF()->GetDAONatRecExistentes(), nullptr);
  // Without a list there is nowhere to keep the manager, so the answer is null and callers have to
  // allow for that.
  EXPECT_EQ(TOKA_EMP_TDOCECFMGR::GetDAODocECF(FDono.get(), nullptr, Variant(1), TTextoSQL()), nullptr);

  // Orders from the server never repeat; a block of none asks nothing.
  const int o1 = doc->GetOrdemDocECFServidor(1, 9);
  // Reserves a block of three orders for the same reading, starting above the single order taken
  // just before.
  const int o2 = doc->GetOrdemDocECFServidor_Integracao(1, 9, 3);
  EXPECT_GT(o2, o1);
  // Zero is answered by the manager itself. The client method below throws for the same count, so
  // this shortcut must stay ahead of the server call.
  EXPECT_EQ(doc->GetOrdemDocECFServidor_Integracao(1, 9, 0), 0);
  EXPECT_GT(it->GetOrdemItemDocECFServidor(1, 9, 2), 1);  // above the stored item order 1
  TYKMetodosClient wCliente(&FBanco.Conexao());
  EXPECT_ANY_THROW(wCliente.GetOrdemDocECF_Integracao(1, 9, 0));
}

// A staged reading with every child, checked by the server and confirmed, lands in every stored
// table under its key and empties the session; the postings of two companies take their own keys.
TEST_F(ComposicaoRedZ, ADocumentsParticipantMissingFromTheLookupIsAskedOfTheRegistry) {
  // Registered before the lookup is loaded, so 44 is found there. Number 46 is inserted afterwards
  // and can be found by asking the registry itself.
  Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (44, 'Cliente', '11.222.333/0001-81')");
  auto* doc = TOKA_EMP_TDOCECFMGR::CreateMGR(FDono.get(), true, false, true, true);
  doc->SetDAOTerceirosExistentes();
  // Registered after the lookup was loaded: the registry still knows it.
  Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (46, 'O''Brien', '123.456.789-09')");
  // Covers the three outcomes: 44 from the lookup, 46 from the registry, and 47 in neither, which
  // is the one reported.
  for (int k : {44, 46, 47}) {
    doc->Append();
    doc->FieldByName("BDSESSAO").SetAsInteger(doc->GetSessaoImp());
    doc->SetCODEMP(1);
    doc->SetCHAVE(9);
    doc->SetORDEMDOCECF(k);
    doc->SetCODTER(k);
    doc->Post();
  }
  TInconsistencias_KVT wIncon(nullptr);
  for (doc->First(); !doc->Eof(); doc->Next()) doc->GetInconsistenciaRegistroDAO(&wIncon);
  ASSERT_EQ(wIncon.Count(), 1);
  EXPECT_EQ(wIncon.Items(0).FMensagem, "Documento ECF: chave '9', ordem  '47': participante não existente na base!");

  // The registry by code or by registration number; a quote in the number is only a value.
  std::unique_ptr<TTERCEIROMGR> t(TTERCEIROMGR::getParticipantePorDoc("BDCGCTER", Variant(std::string("123.456.789-09"))));
  ASSERT_FALSE(t->IsEmpty());
  EXPECT_EQ(t->GetCODTER(), 46);
  // Given an existing instance, the function refills it and returns the same pointer, so the
  // result must not be wrapped in a second owner. No match leaves the instance empty instead of
  // returning null.
  EXPECT_EQ(TTERCEIROMGR::getParticipantePorDoc("BDCGCTER", Variant(std::string("1' OR '1' = '1")), nullptr, t.get()),
            t.get());
  EXPECT_TRUE(t->IsEmpty());
  // The field name is accepted in lower case, and the instance emptied by the previous search is
  // filled again.
  TTERCEIROMGR::getParticipantePorDoc("bdcodter", Variant(44), nullptr, t.get());
  EXPECT_EQ(t->GetNOMETER(), "Cliente");
  // Searches are limited to the code and the registration number; another column, even a real one
  // like the name, raises an exception.
  EXPECT_THROW(TTERCEIROMGR::getParticipantePorDoc("BDNOMETER", Variant(std::string("x"))), Exception);
}

TEST_F(ComposicaoRedZ, EndToEndCommitOfASessionWithEveryChild) {
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Dois')");
  Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 3, 7, 'S1')");
  Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (2, 3, 7, 'S1')");
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT) VALUES (5102000)");
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  const std::string s = std::to_string(h->GetSessaoImp());
  Leitura(h, 70, 3, 10, Currency(100));
  Leitura(h, 71, 3, 11, Currency(100));
  Leitura(h, 72, 3, 12, Currency(100));  // its line has an unknown nature: stays staged
  // Leitura leaves the cursor on the reading it posted, so this edits reading 72.
  h->Edit();
  h->SetCODEMP(2);  // reading 72 belongs to company 2 ... and reading 71 too
  h->Post();
  h->First();
  // The second record is reading 71. This step relies on the readings standing in the order in
  // which they were added.
  h->Next();
  h->Edit();
  h->SetCODEMP(2);
  h->Post();
  Linha(h->GetOKA_EMP_TREDZVARCFOP(), 70, 1, 5102000, 100);
  auto* l = h->GetOKA_EMP_TREDZVARCFOP();
  // Filled by hand because Linha fixes the company at 1 and these lines belong to company 2.
  l->Append();
  l->FieldByName("BDSESSAO").SetAsInteger(l->GetSessaoImp());
  l->SetCODEMP(2);
  l->SetCHAVE(71);
  l->SetORDEMVARCFOP(1);
  l->SetCODNAT(5102000);
  l->Post();
  l->Append();
  l->FieldByName("BDSESSAO").SetAsInteger(l->GetSessaoImp());
  l->SetCODEMP(2);
  l->SetCHAVE(72);
  l->SetORDEMVARCFOP(1);
  // Not registered in OKA_BASE_TNATOP, unlike 5102000. This is the one fault in the session, and
  // it holds back reading 72 with everything belonging to it.
  l->SetCODNAT(5999000);
  l->Post();
  auto* doc = h->GetDAODocECF();
  doc->Append();
  doc->FieldByName("BDSESSAO").SetAsInteger(doc->GetSessaoImp());
  doc->SetCODEMP(1);
  doc->SetCHAVE(70);
  doc->SetORDEMDOCECF(1);
  doc->SetNUMDOCCOO(123);
  doc->Post();
  auto* it = doc->GetDAOItemDocECF();
  it->Append();
  it->FieldByName("BDSESSAO").SetAsInteger(it->GetSessaoImp());
  it->SetCODEMP(1);
  it->SetCHAVE(70);
  it->SetORDEMDOCECF(1);
  it->SetORDEMITEM(1);
  it->SetVLRTOTPRO(12.5);
  it->Post();
  // Must come before the direct inserts and the server's check, which work on the staging tables
  // and not on the managers' memory.
  h->CommitRetanning();
  // The C480 data of the item, and of an item of the reading that stays staged.
  for (const char* e : {"1, 70", "2, 72"})
    Exec("INSERT INTO TMP_OKA_EMP_TMOVC480_1250_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM) "
         "VALUES (" + s + ", " + e + ", 1, 1)");
  // Four staged postings: one for reading 70, two for 71 and one for 72. The last must not be
  // stored, as its reading is inconsistent.
  for (const char* e : {"1, 70", "2, 71", "2, 71", "2, 72"})
    Exec("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, "
         "BDDATA) VALUES (" + s + ", " + e + ", 1, 2, 10, '2024-03-05')");

  TInconsistencias_KVT wIncon(nullptr);
  // Has the server check the session and record its findings in OKA_INCON_TREDZ. The commit leaves
  // out the readings named there, so this has to run first.
  h->GetInconsistenciaHugeFile(&wIncon);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_INCON_TREDZ WHERE BDSESSAO = " + s), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_INCON_TREDZ WHERE BDSESSAO = " + s +
                  " AND BDCHAVE = 72 AND BDORDEMVARCFOP = 1 AND BDCODNAT = 5999000 AND BDORDEMDOCECF IS NULL"),
            1);

  // Returns true although reading 72 stays behind: holding back an inconsistent reading is not a
  // failure of the commit.
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZVARCFOP WHERE BDCHAVE IN (70, 71)"), 2);
  EXPECT_EQ(Valor("SELECT BDNUMDOCCOO FROM OKA_EMP_TDOCECF WHERE BDCODEMP = 1 AND BDCHAVE = 70"), 123);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TITEMDOCECF WHERE BDCHAVE = 70 AND BDVLRTOTPRO = 12.5"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDSESSAO = " + s), 1);
  // The one document and its one item belonged to reading 70, so these staging tables end up
  // empty, while the line, C480 row, header and posting of 72 each remain.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TDOCECF_TEMP WHERE BDSESSAO = " + s), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TITEMDOCECF_TEMP WHERE BDSESSAO = " + s), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVC480_1250 WHERE BDCODEMP = 1 AND BDCHAVE = 70"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVC480_1250_TEMP WHERE BDSESSAO = " + s + " AND BDCHAVE = 72"),
            1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVC480_1250_TEMP WHERE BDSESSAO = " + s), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDSESSAO = " + s), 1);
  // Postings: one for company 1, two for company 2 under one transaction; reading 72's stays staged.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 AND BDTIPOLAN = 100 AND BDDCTO = '570'"),
            1);
  // Two postings with separate keys share one transaction number, so the postings of a company are
  // grouped and not numbered one by one.
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BDCHAVE) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BDTRANSACAO) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = " + s), 1);
  // The key control knows the blocks reserved for each company.
  for (int wEmp : {1, 2}) {
    const auto wBlocos = TControleChavesTLAN::GetBlocos(wEmp);
    ASSERT_FALSE(wBlocos.empty());
    EXPECT_EQ(wBlocos.back().second, wEmp == 1 ? 1 : 2);  // one posting of company 1, two of company 2
    // Each stored key must lie inside a block known to the key control; a key outside it could
    // later be handed out a second time.
    for (const auto& r : FBanco.Conexao().ConsultaSQL("SELECT BDCHAVE FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = " +
                                                      std::to_string(wEmp)))
      EXPECT_TRUE(TControleChavesTLAN::ChaveReservada(wEmp, static_cast<int>(r[0].AsInt64Def())));
  }

  // Each posting has its link to the reading naming the company's books and its account-update row,
  // so that the reading's re-accounting or deletion finds it: deleting the reading's links deletes
  // its postings and nothing else.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN L WHERE NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TREDZVARCFOP "
                  "T WHERE T.BDCODEMP = L.BDCODEMP AND T.BDCODEMPNAB = L.BDCODEMP AND T.BDCHAVE = L.BDCHAVE)"),
            0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TOL_OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = 2 AND BDCHAVECFOP = 71"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN L WHERE NOT EXISTS (SELECT 1 FROM TOL_UPDATE_CONTA U "
                  "WHERE U.BDCODEMP = L.BDCODEMP AND U.BDCHAVELAN = L.BDCHAVE)"),
            0);
  // A plain SQL delete with no manager taking part, so the removal of the two postings is done by
  // the database itself.
  Exec("DELETE FROM TOL_OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = 2 AND BDCHAVECFOP = 71");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 1);

  // The stored lines of a reading with their participant's name.
  Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (44, 'Cliente')");
  Exec("UPDATE OKA_EMP_TREDZVARCFOP SET BDCODTER = 44 WHERE BDCHAVE = 70");
  auto* c = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
  // Loads the stored lines of reading 70 joined with the participant. The total below is taken
  // over this result, which is one line of 100.
  c->GetConsultaVarCFOP(1, 70);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->FieldByName("bdnometer").AsString(), "Cliente");
  EXPECT_EQ(c->getTotal("BDVLRCONTAB"), Currency(100));
}

// A stored reading imported again (the staged reading names it in BDEDITCHAVE) is replaced whole:
// its children, its lines and everything on them (Simples Nacional rows, cost centres, E115 links
// with their values, posting links and apportionment lines with their postings) go in the commit's
// transaction; the stored reading equals the second import, nothing is counted twice, no row is
// left without its parent, and another company's reading of the same key is untouched.
TEST_F(ComposicaoRedZ, ReadingImportedAgainReplacesTheStoredReadingWithEverythingOnIt) {
  // Runs a whole import: stages the reading with its lines and Simples Nacional rows, adds a
  // posting if asked, and commits. The ASSERT at its end leaves just this lambda, not the test, so
  // the caller has to verify the stored rows itself.
  auto wImporta = [&](int prChave, const Variant& prEdit, const std::vector<std::pair<int, double>>& prLinhas,
                      bool prContabiliza) {
    auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
    const std::string s = std::to_string(h->GetSessaoImp());
    Leitura(h, prChave, 3, 10, Currency(100));
    // Reopens the reading just posted to set BDEDITCHAVE: null for a new reading, or the key of
    // the stored reading to be replaced.
    h->Edit();
    h->FieldByName("BDEDITCHAVE").SetAsVariant(prEdit);
    h->Post();
    auto* sn = TOKA_EMP_TREDZSNMGR::CreateMgr(FDono.get(), false, true, true);
    // This manager is created apart from the header, so it has to be given the header's session;
    // otherwise the commit would not pick up its rows with the reading.
    sn->SetSessaoImp(h->GetSessaoImp());
    int o = 0;
    for (const auto& [wNat, wValor] : prLinhas) {
      // The increment here numbers the line from 1, and the Simples Nacional row below uses the
      // same number to hang on that line.
      Linha(h->GetOKA_EMP_TREDZVARCFOP(), prChave, ++o, wNat, wValor);
      sn->Append();
      sn->SetCODEMP(1);
      sn->SetCHAVE(prChave);
      sn->FieldByName("BDORDEMVARCFOP").SetAsInteger(o);
      sn->FieldByName("BDORDEMSNREDZ").SetAsInteger(1);
      sn->FieldByName("BDVLRBASE").SetAsFloat(wValor);
      sn->Post();
    }
    // Both managers are flushed before the commit, since GravaTemporarioNaBase moves what is in
    // the staging tables.
    h->CommitRetanning();
    sn->CommitRetanning();
    if (prContabiliza)
      Exec("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, "
           "BDDATA) VALUES (" + s + ", 1, " + std::to_string(prChave) + ", 1, 2, 100, '2024-03-05')");
    ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  };
  // Another company's reading of the same key, with a line and its Simples Nacional row.
  Exec("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE) VALUES (2, 90)");
  Exec("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDVLRCONTAB) VALUES (2, 90, 1, 7)");
  Exec("INSERT INTO OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDVLRBASE) VALUES (2, 90, 1, 1, 7)");

  wImporta(90, Variant(), {{5102000, 60}, {5405000, 40}}, true);
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = 1 AND BDCHAVE = 90"), 2);
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZSN WHERE BDCODEMP = 1 AND BDCHAVE = 90"), 2);
  // What the reading's save on line left on its lines: postings with their links, apportionment
  // lines with theirs, a cost centre, an E115 value with its link.
  for (int o : {1, 2}) {
    // Two ranges of posting keys: 9001 and 9002 are linked to the lines directly, 9101 and 9102
    // through their apportionment lines. The two kinds of link are removed by different paths, and
    // both must take their postings along.
    const std::string O = std::to_string(o), P = std::to_string(9000 + o), R = std::to_string(9100 + o);
    for (const std::string& k : {P, R}) {
      Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, BDTRANSACAO) VALUES (1, " +
           k + ", 1, 2, 50, " + k + ")");
      // Each posting also gets its account-update row; the comparison of the books below has to
      // hold before the second import, or its result afterwards would say nothing.
      Exec("INSERT INTO TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA, BDVALOR) VALUES (1, " + k +
           ", 1, 1, 50)");
    }
    Exec("INSERT INTO TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE, BDCODEMPNAB) VALUES "
         "(90, " + O + ", 1, " + P + ", 1)");
    Exec("INSERT INTO OKA_EMP_TMOVRATREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMRAT, BDVALOR) VALUES (1, 90, " +
         O + ", 1, 50)");
    Exec("INSERT INTO TOL_OKA_EMP_TMOVRATREDZVARCFOP (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEMVARCFOP, BDORDEMRAT, "
         "BDCODEMPNAB) VALUES (" + R + ", 1, 90, " + O + ", 1, 1)");
    Exec("INSERT INTO OKA_EMP_TMOVCCREDZ (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDVALOR) VALUES (1, 90, " + O +
         ", 1, 50)");
    Exec("INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDVLRINFADI, BDCODTIPO) VALUES (1, " + P +
         ", 50, 100)");
    Exec("INSERT INTO TOL_OKA_EMP_TREDZE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEMVARCFOP) VALUES (" + P +
         ", 1, 90, " + O + ")");
  }

  // One posting from the import plus the four inserted by hand.
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 5);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));

  // The same reading again, staged under another key, with one line of another nature and value.
  wImporta(95, Variant(90), {{5102000, 100}}, true);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 1"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 1 AND BDCHAVE = 90"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = 1"), 1);
  EXPECT_EQ(Valor("SELECT CAST(BDVLRCONTAB AS INTEGER) FROM OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = 1 AND BDCHAVE = 90"),
            100);
  // The Simples Nacional base of the reading counted once, from the second import.
  EXPECT_EQ(Valor("SELECT CAST(SUM(BDVLRBASE) AS INTEGER) FROM OKA_EMP_TREDZSN WHERE BDCODEMP = 1"), 100);
  for (const char* t : {"OKA_EMP_TMOVRATREDZVARCFOP", "OKA_EMP_TMOVCCREDZ", "TOL_OKA_EMP_TREDZE115"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE BDCODEMP = 1"), 0) << t;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVRATREDZVARCFOP WHERE BDCODEMP = 1"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = 1"), 0);
  // The old postings went with their links; the second import's posting stays.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 AND BDCHAVE IN (9001, 9002, 9101, 9102)"), 0);
  // All five former postings are gone, the first import's own included, and the second import has
  // added one.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 1);
  // Company 2 untouched.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZSN WHERE BDCODEMP = 2 AND BDCHAVE = 90"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = 2 AND BDCHAVE = 90"), 1);
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  // Complements the orphan search and the comparison of the books by checking that the links left
  // after the replacement still have their owners.
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
}

// A failing procedure leaves nothing half-written, and says so; an empty accounting table reserves
// no keys.
TEST_F(ComposicaoRedZ, FailingCommitWritesNothingAndReportsTheDatabaseText) {
  // Occupies key 80, so that the staged reading 80 below collides with it.
  Exec("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDNUMCOO) VALUES (1, 80, 1)");
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  const std::string s = std::to_string(h->GetSessaoImp());
  Leitura(h, 81, 3, 10, Currency(100));
  // BDEDITCHAVE is not filled in, so this counts as a new reading and not as a replacement, and
  // its key is already taken.
  Leitura(h, 80, 3, 11, Currency(100));  // takes a stored key without naming it
  Linha(h->GetOKA_EMP_TREDZVARCFOP(), 81, 1, 5102000, 100);
  h->CommitRetanning();
  // The failure comes back as false with the text in GetErroGravacao, not as an exception, so
  // callers have to test the result.
  EXPECT_FALSE(h->GravaTemporarioNaBase());
  EXPECT_FALSE(h->GetErroGravacao().empty());
  // Just the reading stored beforehand is there. Reading 81 had no conflict and was still not
  // written, since the session is committed as a whole.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZVARCFOP"), 0);
  // The staged rows are still there after the failure, with both readings and the line.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDSESSAO = " + s), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDSESSAO = " + s), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN"), 0);
}

// When the accounting of an inconsistent reading is discarded, its staged document items are marked.
TEST_F(ComposicaoRedZ, DiscardedAccountingMarksTheReadingsStagedItems) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  const std::string s = std::to_string(h->GetSessaoImp());
  Leitura(h, 90, 3, 10, Currency(100));
  h->CommitRetanning();
  // Key 91 has an item but no reading in the manager, so it shows whether the marking goes beyond
  // the current reading.
  for (const char* k : {"90", "91"})
    Exec("INSERT INTO TMP_OKA_EMP_TITEMDOCECF_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM) VALUES (" +
         s + ", 1, " + k + ", 1, 1)");
  // Loads the reading back from the staging table so that the manager stands on reading 90 when
  // the accounting is discarded.
  h->CommandText("SELECT * FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDSESSAO = " + s);
  ASSERT_EQ(h->RecordCount(), 1);
  h->ExcluiLancOnLineInconsistente();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TITEMDOCECF_TEMP WHERE BDINCONSISTENTE = 1 AND BDCHAVE = 90"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TITEMDOCECF_TEMP WHERE BDINCONSISTENTE IS NULL AND BDCHAVE = 91"),
            1);
}

// The items node of a document: nothing to show without a document; the staged items of the
// current document otherwise.
TEST_F(ComposicaoRedZ, ItemsNodeOfTheReviewShowsTheCurrentDocumentsStagedItems) {
  auto* doc = TOKA_EMP_TDOCECFMGR::CreateMGR(FDono.get(), true, false, true, true);
  // Two ways of having nothing to show: a document manager with no record, and no manager at all.
  // Both end in a dialog instead of an error.
  TOKA_EMP_TITEMDOCECFMGR::ClickC470(FDono.get(), doc);
  TOKA_EMP_TITEMDOCECFMGR::ClickC470HugeFile(FDono.get(), nullptr);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  const std::string s = std::to_string(doc->GetSessaoImp());
  for (const char* d : {"1", "2"})
    Exec("INSERT INTO TMP_OKA_EMP_TDOCECF_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF) VALUES (" + s + ", 1, 9, " +
         d + ")");
  // One item for document 1 and two for document 2, so the count tells which document was used.
  for (const char* i : {"1, 1", "2, 1", "2, 2"})
    Exec("INSERT INTO TMP_OKA_EMP_TITEMDOCECF_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM) VALUES (" +
         s + ", 1, 9, " + i + ")");
  doc->CommandText("SELECT * FROM TMP_OKA_EMP_TDOCECF_TEMP WHERE BDSESSAO = " + s + " ORDER BY BDORDEMDOCECF");
  // Puts the cursor on document 2; the items shown are expected to follow it.
  doc->Last();
  // Starts at -1 so that a screen that was not opened can be told from one opened without rows.
  int wLinhas = -1;
  // Stands in for the real grid and notes the size of the data set it receives as first object. It
  // captures a local variable by reference, so it has to be removed again before the test ends.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_ItemDocECF", [&](const TPedidoTela& p) {
    wLinhas = static_cast<TDAOFactory*>(p.FObjetos.at(0).FComponente)->RecordCount();
  });
  TOKA_EMP_TITEMDOCECFMGR::ClickC470HugeFile(FDono.get(), doc);
  TPackagesUtil::RemoveTela("TfrImportacaoGrid_ItemDocECF");
  EXPECT_EQ(wLinhas, 2);
}

// Staged readings with a negative sale, total or counter: the checks of each reading name every
// negative field, the server's check of the session marks them, and the commit stores only the sound
// reading.
TEST_F(ComposicaoRedZ, NegativeSalesTotalsAndCountersAreInconsistencies) {
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
  Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 3, 7, 'S1')");
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  const std::string s = std::to_string(h->GetSessaoImp());
  // Expected results of one reading from both checks: the messages of the record check and the
  // codes of the server's check, which need not correspond one to one.
  struct TCaso_RZN {
    int Chave;
    std::vector<std::string> Mensagens;
    std::vector<int> Codigos;  // of the server's check
  };
  // Reading 81 gets two messages but one code: its net value of -100 is below a base total of 0,
  // so the record check complains about the base as well. Reading 80 is sound and expects nothing.
  const std::vector<TCaso_RZN> cCasos = {
      {80, {}, {}},
      {81,
       {"MRC: 81: valor negativo no campo venda bruta: -100,00!",
        "MRC: 81: total da base de ICMS não pode ser maior que o valor líquido!"},
       {980}},
      {82, {"MRC: 82: contador negativo no campo CRZ: -1!"}, {982}},
      {83,
       {"MRC: 83: valor negativo no campo descontos de ICMS: -0,01!", "MRC: 83: contador negativo no campo COO final: -2!"},
       {981, 982}},
  };
  Leitura(h, 80, 3, 10, Currency(100));
  Leitura(h, 81, 3, 11, Currency(-100));
  Leitura(h, 82, 3, -1, Currency(100));
  Leitura(h, 83, 3, 13, Currency(100));
  // The cursor is still on reading 83, the last one posted, so both negative fields go into that
  // reading.
  h->Edit();
  h->SetVALDESCICMS(Currency::Parse("-0.01"));
  h->SetNUMCUPFIN(-2);
  h->Post();

  TInconsistencias_KVT wIncon(nullptr);
  h->GetInicioProcessoInconsistencia(&wIncon);
  std::vector<std::string> wMensagens, wEsperadas;
  for (h->First(); !h->Eof(); h->Next()) h->GetInconsistenciaRegistroDAO(&wIncon);
  for (const auto& i : wIncon.Itens()) wMensagens.push_back(i.FMensagem);
  // Joins the expected messages in the order of the cases, which is the order in which the
  // readings were staged, so that order is checked too.
  for (const auto& k : cCasos) wEsperadas.insert(wEsperadas.end(), k.Mensagens.begin(), k.Mensagens.end());
  EXPECT_EQ(wMensagens, wEsperadas);

  h->CommitRetanning();
  h->GetInconsistenciaHugeFile(&wIncon);
  for (const auto& k : cCasos) {
    std::string wCodigos;
    for (int c : k.Codigos) wCodigos += (wCodigos.empty() ? "" : " ") + std::to_string(c);
    // Joins the reading's codes into one text such as "981 982", sorted in the inner query. For a
    // reading without inconsistencies the result is null, which is turned into an empty text
    // below.
    const Variant v = FBanco.Conexao().ValorSQL(
        "SELECT LIST(BDCODINCONSISTENCIA, ' ') FROM (SELECT BDCODINCONSISTENCIA FROM OKA_INCON_TREDZ WHERE BDSESSAO = " +
        s + " AND BDCHAVE = " + std::to_string(k.Chave) + " ORDER BY BDCODINCONSISTENCIA)");
    EXPECT_EQ(v.IsNull() ? std::string() : v.AsString(), wCodigos) << k.Chave;
  }
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  // Reading 80 is stored, and the next count shows that it is the only one; the three with
  // negative values stay staged.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCHAVE = 80"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZ_TEMP WHERE BDSESSAO = " + s), 3);
}

}  // namespace
