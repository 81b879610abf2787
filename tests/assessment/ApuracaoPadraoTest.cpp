// The worksheet engine run as a state declaration: a worksheet of its own over tables of its own,
// configured in the DIME configuration tables, evaluated per company and reference, its header,
// result and per-nature rows, the posting of the assessed values with their link rows, a second run
// of the same key, and re-posting.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

using namespace escrita;

namespace ApuracaoPadraoTest_ {

// The values the test hands the formulas: VALORTESTE('name').
std::map<std::string, double>& Valores() {
  // The map lives for the whole test program, built on first use and shared by the registered
  // formula function and the test bodies. SetUp empties it, so a value one test sets does not leak
  // into the next.
  static std::map<std::string, double> w;
  return w;
}

// The log of engine hooks in the order they were called. It is as long-lived as Valores(), so
// SetUp clears it before the worksheet of a test is made; the hooks of TPlanilhaTesteApu append to
// it.
std::vector<std::string>& Chamadas() {
  static std::vector<std::string> w;
  return w;
}

// Per-nature rows of the test worksheet (quadro column BDCODQDIME): the fields of quadros of type 99.
class TNaturezasTesteApu : public TGIAGERADA_NATUREZAS_PADRAOMGR {
  KVT_CLASS(TNaturezasTesteApu, TGIAGERADA_NATUREZAS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_NATUREZAS_PADRAOMGR)
  static TNaturezasTesteApu* CreateMgr(TComponent* prOwner) {
    return CriaMgrTabela<TNaturezasTesteApu>(prOwner, LigacaoTabela("OKA_EMP_TTESTEGERNAT", true));
  }
  // The formula side names its field column BDNUMCAMPODIME, while the rows written to
  // OKA_EMP_TTESTEGERNAT name it BDNUMCAMPO; only the formula names are given here.
  void SetNomeCampoTabela() override {
    FCampoFormula = "BDFORMULADIME";
    FCampoSequencial = "BDNUMCAMPODIME";
    FCampoQuadro = "BDCODQDIME";
    FTabelaQuadro = "OKA_ESTADOS_TCONFDIMEQ";
  }
  std::string GetCampoQuadro() override { return "BDCODQDIME"; }
  // The quadro is part of the primary key of the nature rows, so it has to be filled in each row
  // from the quadro being calculated.
  void SetQuadro() override { FN("BDCODQDIME").SetAsInteger(FQuadro); }
  // The nature formulas are kept in a table of the test (two may share quadro and field).
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override {
    // The order brings the formulas of one field together, in BDORDEM within the field, so that
    // two formulas of field 90 are met one after the other before those of field 91.
    TTextoSQL w("select * from OKA_BASE_TTESTENATFORM where BDCODCONFDIMESC = ");
    w << prConfiguracao << " order by BDNUMCAMPODIME, BDORDEM";
    return w.Texto();
  }
};

// The test's state declaration: DIME layout (empty GetUF), its own header, result, nature and link
// tables; it records the hooks the engine calls.
class TPlanilhaTesteApu : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TPlanilhaTesteApu, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)
  static TPlanilhaTesteApu* CreateMgr(TComponent* prOwner, bool prCad) {
    // The result and nature managers are created with the worksheet as their owner, so they live
    // exactly as long as it does, and the worksheet itself belongs to prOwner. Both tables have to
    // be attached here, before Execute, since the run writes its rows through them.
    auto* w = CriaMgrTabela<TPlanilhaTesteApu>(prOwner, LigacaoTabela("OKA_EMP_TTESTEGER", prCad));
    w->Criar_Contabilizacao(100);
    w->SetDAOGIAGERREG(CriaMgrTabela<TOKA_EMP_TDIMEGERQPADRAO>(w, LigacaoTabela("OKA_EMP_TTESTEGERREG", prCad)));
    w->SetDAOGIAGERNAT(TNaturezasTesteApu::CreateMgr(w));
    return w;
  }
  // Companies that GetValidaEmpresa refuses; empty by default, so a test lists only the ones it
  // wants skipped.
  std::set<int> FEmpresasInvalidas;
  bool FGravar = true;
  // Handed to the result manager in CalculaValoresIniciais, so it must be set before Execute. It
  // is false on every new worksheet: a test that wants presumed credit sets it again on each one
  // it makes.
  bool FCreditoPresumido = false;

  void SetCriaParser() override {
    if (FGravar) Chamadas().push_back("SetCriaParser");
    TGIADIME_GERADA_PADRAOMGR::SetCriaParser();
  }
  // Ties the worksheet to its tables: the names ending in DIME are columns and tables of the
  // configuration, FTabelaApuracao and FTabelaGERNAT receive the results, and the TOL_ table holds
  // one link row per posting.
  void SetNomeCampoTabela() override {
    Chamadas().push_back("SetNomeCampoTabela");
    FCampoFormula = "BDFORMULADIME";
    FCampoSequencial = "BDNUMCAMPODIME";
    FCampoQuadro = "BDCODQDIME";
    FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFORM";
    FTabelaQuadro = "OKA_ESTADOS_TCONFDIMEQ";
    FTabelaApuracao = "OKA_EMP_TTESTEGERREG";
    FTabelaGERNAT = "OKA_EMP_TTESTEGERNAT";
    SettabelaOnline("TOL_OKA_EMP_TTESTEGER");
  }
  // The call is logged before the answer is given, so a refused company still leaves its entry in
  // the log.
  bool GetValidaEmpresa(int prEmpresa) override {
    Chamadas().push_back("GetValidaEmpresa " + std::to_string(prEmpresa));
    return FEmpresasInvalidas.count(prEmpresa) == 0;
  }
  // Selects the formulas of the ordinary fields. Quadros of type 99 stay out because their fields
  // are calculated per nature by TNaturezasTesteApu. The coalesce matters: a quadro whose
  // BDCODTIPO is null, such as the quadro 14 of the presumed credit test, counts as type 0 and is
  // kept, where a bare comparison with null would drop it.
  void SetCarregaFormulas() override {
    Chamadas().push_back("SetCarregaFormulas");
    TTextoSQL w(
        "select F.* from OKA_ESTADOS_TCONFDIMEFORM F join OKA_ESTADOS_TCONFDIMEQ Q on (Q.BDCODQDIME = "
        "F.BDCODQDIME) where coalesce(Q.BDCODTIPO, 0) <> 99 and coalesce(F.BDCAMPOINATIVO, 'FALSE') <> 'TRUE' "
        "and F.BDCODCONFDIMESC = ");
    // Fields are evaluated in ascending number, which lets a formula such as "[1] + 1" in field 2
    // read a field already calculated.
    w << FConfAtu << " order by F.BDNUMCAMPODIME";
    FParser->FDAOFormulas->CommandText(w.Texto());
    // The query and the column names are put in the parser first, and the base method runs last,
    // on a parser already set up.
    FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
    TGIADIME_GERADA_PADRAOMGR::SetCarregaFormulas();
  }
  // The flag is set after the base has prepared its initial values and before the first
  // GravaResult, so it holds for all fields of the reference.
  void CalculaValoresIniciais() override {
    Chamadas().push_back("CalculaValoresIniciais " + std::to_string(FRefAtu));
    TGIADIME_GERADA_PADRAOMGR::CalculaValoresIniciais();
    FDAOGIAGERREG->SetCreditoPresumido(FCreditoPresumido);
  }
  // Logged with the field number before the base stores the value, so the log shows the order of
  // evaluation even for a field whose storing fails.
  void GravaResult() override {
    Chamadas().push_back("GravaResult " + std::to_string(FNumCampo));
    TGIADIME_GERADA_PADRAOMGR::GravaResult();
  }
  // Only calls made during the posting step enter the log; any other call goes to the base without
  // a trace, which keeps the expected sequence at a single "OnLine".
  bool OnLine() override {
    if (EmPassoOnLine()) Chamadas().push_back("OnLine");
    return TGIADIME_GERADA_PADRAOMGR::OnLine();
  }
  void CompletaCalculo() override {
    Chamadas().push_back("CompletaCalculo");
    TGIADIME_GERADA_PADRAOMGR::CompletaCalculo();
  }
};

// A GIA of a state of the test ("XX"): result rows keyed by BDCODQUADRO, configuration in the
// test's OKA_ESTADOS_TCONFGIAXXFORM and OKA_ESTADOS_TCONFGIAXXQ.
class TPlanilhaGIATesteApu : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TPlanilhaGIATesteApu, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)
  static TPlanilhaGIATesteApu* CreateMgr(TComponent* prOwner) {
    // Built like the DIME worksheet but without a nature manager, and with a result manager whose
    // rows carry the quadro in BDCODQUADRO.
    auto* w = CriaMgrTabela<TPlanilhaGIATesteApu>(prOwner, LigacaoTabela("OKA_EMP_TTESTEGER", true));
    w->Criar_Contabilizacao(100);
    w->SetDAOGIAGERREG(CriaMgrTabela<TGIAGERADA_REG_PADRAOMGR>(w, LigacaoTabela("OKA_EMP_TTESTEGIAREG", true)));
    return w;
  }
  // The two letters are the ones inside the names of the configuration tables the test creates,
  // OKA_ESTADOS_TCONFGIAXXFORM and OKA_ESTADOS_TCONFGIAXXQ. A different text here would no longer
  // match them.
  std::string GetUF() override { return "XX"; }
  // Names no formula or quadro table, unlike the DIME worksheet: the tables of a GIA go by the
  // state that GetUF gives.
  void SetNomeCampoTabela() override {
    FCampoFormula = "BDFORMULA";
    FCampoSequencial = "BDNUMCAMPO";
    FCampoQuadro = "BDCODQUADRO";
    FTabelaApuracao = "OKA_EMP_TTESTEGIAREG";
    SettabelaOnline("TOL_OKA_EMP_TTESTEGER");
  }
  // Only the formulas of the chosen configuration are loaded. The test keeps a field of
  // configuration 4 beside those of configuration 3 to show that it stays out.
  void SetCarregaFormulas() override {
    TTextoSQL w("select * from OKA_ESTADOS_TCONFGIAXXFORM where BDCODCONF = ");
    w << FConfAtu << " order by BDNUMCAMPO";
    FParser->FDAOFormulas->CommandText(w.Texto());
  }
};

// Result rows with completion formulas: all the configuration's fields, or those of a quadro chosen
// by the reference (odd months quadro 3, even ones quadro 9).
class TResultadoCompletaTesteApu : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TResultadoCompletaTesteApu, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)
  bool FNomes = true;
  // With FNomes false the column names stay empty, which is the condition that makes the loader
  // show its warning.
  void SetNomeCampoTabela() override {
    if (!FNomes) return;
    FCampoFormula = "BDFORMULADIME";
    FCampoSequencial = "BDNUMCAMPODIME";
    FCampoQuadro = "BDCODQDIME";
    FTabelaQuadro = "OKA_ESTADOS_TCONFDIMEQ";
  }
  // The form without a reference returns the fields of all quadros of the configuration.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override {
    TTextoSQL w("select * from OKA_ESTADOS_TCONFDIMEFORM where BDCODCONFDIMESC = ");
    w << prConfiguracao;
    return w.Texto();
  }
  // The parity of the reference picks the quadro: 202402 is even and gives quadro 9, 202403 is odd
  // and gives quadro 3. A loader that ignored the reference would therefore return the wrong
  // number of rows.
  std::string GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) override {
    TTextoSQL w("select * from OKA_ESTADOS_TCONFDIMEFORM where BDCODCONFDIMESC = ");
    w << prConfiguracao << " and BDCODQDIME = " << (prReferencia % 2 ? 3 : 9);
    return w.Texto();
  }
};

}  // namespace ApuracaoPadraoTest_

using namespace ApuracaoPadraoTest_;

// Common ground of the worksheet tests: a database of its own with the test's tables, two
// companies in different states, and helpers that write configuration rows and read back results.
// A test first adds its fields and accounts, then sets the formula values, then runs a worksheet,
// because the run reads all of them from the database and from Valores().
class ApuracaoPadrao : public ::testing::Test {
protected:
  // The order of these members matters, since C++ destroys them in reverse: the installed
  // responder goes before the responder it points to, and the components owned by FDono go before
  // the database they work on.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  // Owned by FDono, so it is not deleted here. All worksheets of one test share it, and its
  // messages add up over the runs of that test.
  TInconsistencias_KVT* FLista = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string Texto(const std::string& s) { return Con().ValorSQL(s).AsStringDef(); }
  // Amounts are compared as text with a point as decimal mark and without trailing zeros: "2",
  // "1.2346", "150.5".
  std::string Valor(const std::string& s) { return Con().ValorSQL(s).AsCurrency().ToString('.'); }

  void SetUp() override {
    // Installed first, so that any dialog raised during the test is answered by the script and
    // recorded in FResp instead of waiting for a user.
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    Valores().clear();
    Chamadas().clear();
    // The function looks the value up when the formula is evaluated, so a test can change
    // Valores() between two runs without touching the configuration. A name that was not set is
    // created by operator[] with 0, so the field gives 0.
    TRegistroFuncoesFormula::Registra("VALORTESTE", [](const std::vector<Variant>& a, const TContextoFormula&) {
      return Variant(Valores()[a.at(0).AsString()]);
    });
    SQL("create table OKA_EMP_TTESTEGER (BDCODEMP integer not null, BDCODPERIODO integer not null, BDREFERENCIA "
        "integer not null, BDCODCONF integer, BDRETIFICADORA varchar(5), constraint PK_TTESTEGER primary key "
        "(BDCODEMP, BDCODPERIODO, BDREFERENCIA))");
    // The quadro is part of the key, so the same field number may appear in two quadros. BDVALOR
    // keeps four decimal places, the precision the rounding test checks.
    SQL("create table OKA_EMP_TTESTEGERREG (BDCODEMP integer not null, BDCODPERIODO integer not null, BDREFERENCIA "
        "integer not null, BDNUMCAMPO integer not null, BDCODQDIME integer not null, BDVALOR numeric(18,4), constraint "
        "PK_TTESTEGERREG primary key (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDNUMCAMPO, BDCODQDIME))");
    // The key has no order number: two formulas for the same nature, field and quadro cannot have
    // a row each and must end up as one row.
    SQL("create table OKA_EMP_TTESTEGERNAT (BDCODEMP integer not null, BDCODPERIODO integer not null, BDREFERENCIA "
        "integer not null, BDCODNAT integer not null, BDNUMCAMPO integer not null, BDCODQDIME integer not null, "
        "BDVALOR numeric(18,4), BDPREFIXONAT integer, constraint PK_TTESTEGERNAT primary key (BDCODEMP, BDCODPERIODO, "
        "BDREFERENCIA, BDCODNAT, BDNUMCAMPO, BDCODQDIME))");
    // No primary key, so that several formulas can share a quadro and field, told apart by
    // BDORDEM.
    SQL("create table OKA_BASE_TTESTENATFORM (BDCODCONFDIMESC integer, BDORDEM integer, BDCODQDIME integer, "
        "BDNUMCAMPODIME integer, BDFORMULADIME varchar(1000))");
    // Each row links a posting, by company and BDCHAVE, to the period and reference that produced
    // it.
    SQL("create table TOL_OKA_EMP_TTESTEGER (BDCODEMP integer not null, BDCHAVE integer not null, BDCODPERIODO "
        "integer, BDREFERENCIA integer, BDCODEMPNAB integer, constraint PK_TOL_TTESTEGER primary key (BDCODEMP, "
        "BDCHAVE))");
    // Deleting a link row also removes its posting through the procedure, so a second run can
    // clear its old postings by clearing the links. One test drops this trigger to check the run
    // without it.
    SQL("create trigger TAD_TOL_TTESTEGER for TOL_OKA_EMP_TTESTEGER active after delete position 0 as begin execute "
        "procedure SP_EXCLUI_LANCAMENTO_VINC_NAB(OLD.BDCODEMP, OLD.BDCODEMPNAB, OLD.BDCHAVE); end");
    // The state codes of the cities, 24 and 26, come back in the account formulas: "SAIDA(24.3)"
    // is state 24 with configuration 3, hence company 20, and "SAIDA(26.3)" is company 21.
    SQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1, 'Florianópolis', 24)");
    SQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (2, 'Campinas', 26)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) values (20, 'Loja SC', 1)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) values (21, 'Loja SP', 2)");
    // Both companies post under plan 2 from 202401 on. An earlier reference can be assessed but
    // has no posting parameters.
    for (const char* e : {"20", "21"})
      SQL(std::string("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (") + e +
          ", 202401, 2)");
    // Standard plan 3 and history plan 4 are values not used for anything else here, so finding
    // them in a posting shows that they came from this row.
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (20, 202401, 3, 4)");
    // BDTIPOINTICMS decides how a plan posts. Plan 2 starts as kind 1, posting by linked fields;
    // some tests change it to 4, posting per CFOP. Plan 5 has kind -5, under which reposting
    // leaves a period as it is.
    SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (2, 1)");
    SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (5, -5)");
    SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF) values (3, 'DIME')");
    // Quadro 3 holds ordinary fields and quadro 9, of type 99, holds the fields calculated per
    // nature.
    SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDDESCQDIME, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values (3, "
        "'Valores', '03', 1, 1)");
    SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDDESCQDIME, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values (9, "
        "'Naturezas', '09', 1, 99)");
  }
  // The function registry is shared by the whole program, so the name is taken out again or later
  // tests would find a function they did not register.
  void TearDown() override { TRegistroFuncoesFormula::Remove("VALORTESTE"); }

  // A field of configuration 3 (quadro 3 unless given), linked to accounting item prItem (0: none).
  void Campo(int prCampo, const std::string& prFormula, int prItem = 0, int prQuadro = 3) {
    TTextoSQL w(
        "insert into OKA_ESTADOS_TCONFDIMEFORM (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIME, BDNUMITEM, "
        "BDFORMULADIME, BDCODITEMONLINE) values (3, ");
    // BDNUMITEM gets the field number as well. A test that needs another item number, such as item
    // 31 of quadro 14.01, updates the row afterwards.
    w << prQuadro << ", " << prCampo << ", " << prCampo << ", ";
    // Formulas contain apostrophes, as in VALORTESTE('debito'), so they go in as an escaped
    // literal and not by plain concatenation.
    w.Literal(prFormula);
    w << ", ";
    // A field without an accounting item is stored with a null link, not 0: it is calculated and
    // stored but linked to no posting.
    if (prItem > 0)
      w << prItem;
    else
      w << "null";
    w << ")";
    SQL(w.Texto());
  }
  // A nature formula of configuration 3.
  void Natureza(int prOrdem, int prQuadro, int prCampo, const std::string& prFormula) {
    // The insert names no columns, so the values must follow the column order of the create table
    // in SetUp: configuration, order, quadro, field, formula.
    TTextoSQL w("insert into OKA_BASE_TTESTENATFORM values (3, ");
    w << prOrdem << ", " << prQuadro << ", " << prCampo << ", ";
    w.Literal(prFormula);
    w << ")";
    SQL(w.Texto());
  }
  // An account configuration of plan 2 for the formula, under the ICMS assessment title.
  void Conta(int prChave, const std::string& prFormula, int prDebito, int prCredito, int prPlano = 2,
             const std::string& prClassif = "03.002.000000002.000000001") {
    // The formula text is the key the posting looks for, state and configuration included; the two
    // accounts are the debit and the credit side. A test of another kind of account passes its own
    // classification.
    TTextoSQL w(
        "insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
        "BDCONTACREDPROV, BDCLASSIFBUSCA) values (");
    w << prChave << ", " << prPlano << ", ";
    w.Literal(prFormula);
    w << ", " << prDebito << ", " << prCredito << ", ";
    w.Literal(prClassif);
    w << ")";
    SQL(w.Texto());
  }
  // Makes a new worksheet for configuration 3 on each call, owned by FDono and freed with it. A
  // final reference of 0 means a single month: with the defaults only 202403 is run.
  TPlanilhaTesteApu* Planilha(std::vector<int> prEmpresas = {20}, int prRefIni = 202403, int prRefFim = 0) {
    auto* w = TPlanilhaTesteApu::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetConfiguracao(3);
    w->SetInconsistencia(FLista);
    return w;
  }
  // The postings of company 20 as "debit/credit value", each checked against its link row.
  std::vector<std::string> Lancamentos(int prEmpresa = 20) {
    // The subquery counts the link rows of each posting, and a count other than 1 fails the test
    // that called, so every comparison of postings also checks the links. An amount of 800 from
    // account 1201 to 5201 reads "1201/5201 800".
    std::vector<std::string> w;
    TTextoSQL s(
        "select L.BDDEBITO, L.BDCREDITO, L.BDVALOR, (select count(*) from TOL_OKA_EMP_TTESTEGER V where "
        "V.BDCODEMP = L.BDCODEMP and V.BDCHAVE = L.BDCHAVE) from QNAB_EMPRESAS_TLAN L where L.BDCODEMP = ");
    s << prEmpresa << " order by L.BDDEBITO, L.BDCREDITO";
    for (const auto& l : Con().ConsultaSQL(s.Texto())) {
      EXPECT_EQ(l[3].AsInt64Def(), 1) << "posting without its link row";
      w.push_back(l[0].AsStringDef() + "/" + l[1].AsStringDef() + " " + l[2].AsCurrency().ToString('.'));
    }
    return w;
  }
  // Joins all messages of the list, one per line, to be shown when an expectation fails or
  // searched for a text.
  std::string ErrosContabeis() {
    std::string w;
    for (int i = 0; i < FLista->Count(); ++i) w += FLista->Items(i).FMensagem + "\n";
    return w;
  }
};

// Company 21 comes first and is refused, which shows that a refusal skips that company alone and
// the run goes on to company 20. The expected list also fixes that the parser and the names are
// set once per run, before any company, and that the completion comes after the posting.
TEST_F(ApuracaoPadrao, TheEngineCallsTheHooksInOrderAndSkipsACompanyItIsToldToSkip) {
  Campo(1, "1");
  Campo(2, "[1] + 1");
  auto* p = Planilha({21, 20});
  p->FEmpresasInvalidas = {21};
  p->Execute(FDono.get());
  const std::vector<std::string> wEsperadas = {
      "SetCriaParser",       "SetNomeCampoTabela", "GetValidaEmpresa 21",
      "GetValidaEmpresa 20", "SetCarregaFormulas", "CalculaValoresIniciais 202403",
      "GravaResult 1",       "GravaResult 2",      "OnLine",
      "CompletaCalculo"};
  EXPECT_EQ(Chamadas(), wEsperadas);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER where BDCODEMP = 21"), 0);
  // Field 1 gives 1 and field 2 adds 1 to it, so the 2 stored proves that a formula reads the
  // result of an earlier field.
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TTESTEGERREG where BDCODEMP = 20 and BDNUMCAMPO = 2"), "2");
}

// 1.23456789 becomes 1.2346. The tie 0.00005 becomes 0 and not 0.0001, so a change to rounding
// half up would show here.
TEST_F(ApuracaoPadrao, ValuesAreStoredRoundedToFourPlacesAndThePeriodCodeIsTheKindPlusOne) {
  Campo(10, "1.23456789");
  Campo(11, "0.00005");
  auto* p = Planilha();
  // The second ten-day period is stored as period code 3, in the header and in the result rows
  // alike.
  p->SetPerApu(ta2_Decendio);
  auto* wRet = new TCheckBox(FDono.get());
  wRet->SetChecked(true);
  p->SetRetificadora(wRet);
  p->Execute(FDono.get());
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TTESTEGERREG where BDNUMCAMPO = 10"), "1.2346");
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TTESTEGERREG where BDNUMCAMPO = 11"), "0");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER where BDCODPERIODO = 3 and BDCODCONF = 3 and BDRETIFICADORA "
                "= 'TRUE'"),
            1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG where BDCODPERIODO = 3"), 2);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG where BDCODPERIODO <> 3"), 0);
}

// The range crosses the end of a year, so 202312 to 202402 must give three months and not a count
// over the plain numbers. December is assessed but not posted, which leaves two postings of 300.
// Running January again with 100 replaces its posting alone, and February keeps its 300.
TEST_F(ApuracaoPadrao, ARangeOfReferencesWritesEachAndARerunOfOneLeavesTheOthers) {
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Valores()["debito"] = 300;
  Planilha({20}, 202312, 202402)->Execute(FDono.get());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER where BDREFERENCIA in (202312, 202401, 202402)"), 3);
  // The company posts from 202401, when its on-line parameters begin.
  EXPECT_EQ(Lancamentos().size(), 2u);
  Valores()["debito"] = 100;
  Planilha({20}, 202401)->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 100", "5101/2101 300"}));
  // The posting of a monthly reference is dated on the last day of the month.
  EXPECT_EQ(Num("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 20 and BDDATA = '2024-01-31' and BDVALOR = "
                "100"),
            1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER"), 3);
}

// One field in quadro 3 and one in quadro 9 make the two ways of loading distinguishable by their
// row count.
TEST_F(ApuracaoPadrao, CompletionFormulasAreLoadedForTheConfigurationOrTheReference) {
  Campo(1, "1");
  Campo(2, "2", 0, 9);
  auto* r = CriaMgrTabela<TResultadoCompletaTesteApu>(FDono.get(), LigacaoTabela("OKA_EMP_TTESTEGERREG", true));
  auto* wParser = new TParserYK(FDono.get());
  TParserFormulaKVT* p = wParser;
  // With the flag false the reference is not used. A reference of 0 is even and would have given
  // the single row of quadro 9; the two rows show that the form without a reference was called.
  r->SetCarregaFormulasCompletaCalculo(p, 3, false, 0);
  EXPECT_EQ(wParser->FDAOFormulasSec->RecordCount(), 2);
  EXPECT_FALSE(wParser->GetFlagFormulaConfig());
  // With the flag true, 202402 selects quadro 9 and its one formula, and the flag is passed on to
  // the parser together with the column names.
  r->SetCarregaFormulasCompletaCalculo(p, 3, true, 202402);
  EXPECT_EQ(wParser->FDAOFormulasSec->RecordCount(), 1);
  EXPECT_EQ(wParser->FDAOFormulasSec->CampoInteiro("BDCODQDIME"), 9);
  EXPECT_TRUE(wParser->GetFlagFormulaConfig());
  EXPECT_EQ(wParser->GetCampoFormula(), "BDFORMULADIME");
  EXPECT_TRUE(FResp.Dialogos().empty());
  // A worksheet that names no formula column is warned, and the load still runs.
  auto* s = CriaMgrTabela<TResultadoCompletaTesteApu>(FDono.get(), LigacaoTabela("OKA_EMP_TTESTEGERREG", true));
  s->FNomes = false;
  s->SetCarregaFormulasCompletaCalculo(p, 3, false, 202403);
  // The dialogs were empty just before, so this single one belongs to the worksheet without names.
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
  EXPECT_EQ(wParser->FDAOFormulasSec->CampoInteiro("BDCODQDIME"), 3);
}

// Maps a posting kind to the configuration title under which its accounts are searched. Kinds that
// come from a nature are converted by TipoLanNatureza first. The rate difference kind and the ICMS
// nature kind have no title and must give tcoNenhum, not a neighbouring title.
TEST_F(ApuracaoPadrao, ConfigurationTitlesOfThePostingKinds) {
  struct {
    TipoLanOnline Tipo;
    TTipoConfigTituloOnline Titulo;
  } wCasos[] = {
      {TipoLanNatureza(ttoLan), tcoNaturezas}, {ttoApuICMSSaidas, tcoAPUICMS},        {ttoFUNSOCCOMP, tcoAPUICMS},
      {ttoApuICMSDifAliq, tcoNenhum},          {ttoApuIPITotalCFOP, tcoAPUIPI},       {ttoApuPISCredito, tcoAPUPIS},
      {ttoApuCOFINSDebito, tcoAPUCOFINS},      {ttoApuIRLP_CSLL_SOBREVENDAS, tcoAPUIRLP},         {ttoApuCIAPCredICMS, tcoAPUCIAP},
      {ttoApuGIASTRepasse, tcoAPUGIAST},       {TipoLanNatureza(ttoICMS), tcoNenhum},
  };
  for (const auto& c : wCasos) EXPECT_EQ(TGIA_PADRAOMGR::GetTipoConfigTituloOnline(c.Tipo), c.Titulo) << c.Tipo;
}

// Field 11 is valid and comes before the failing field 12, so an empty result table shows that
// rows already calculated are discarded too.
TEST_F(ApuracaoPadrao, AFormulaErrorNamesItsQuadroAndFieldAndLeavesNoResultRows) {
  Campo(11, "2");
  Campo(12, "FUNCAODESCONHECIDA(1)");
  auto* p = Planilha();
  try {
    p->Execute(FDono.get());
    FAIL() << "no error";
  } catch (const Exception& e) {
    // A result of 0 from rfind with start position 0 means that the message begins with this text;
    // what follows the quadro and field is left free.
    EXPECT_EQ(std::string(e.Message()).rfind("Quadro 3 Campo 12: ", 0), 0u) << e.Message();
  }
  // The error leaves Execute as an exception, and the transaction must be closed by then, or the
  // next run on this connection would work inside it.
  EXPECT_FALSE(Con().InTransaction());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG"), 0);
}

// Repeats one key both with a new worksheet and with the same object, since an object run twice
// could carry values or rows over from its first run. The credit goes from 800 to 900 and must
// replace the old posting, not join it.
TEST_F(ApuracaoPadrao, ARunOfTheSameKeyAgainLeavesOnlyItsRowsAndOneSetOfPostings) {
  Campo(61, "VALORTESTE('credito')", 61);
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Conta(2, "ENTRADA(24.3)", 1201, 5201);
  Valores()["credito"] = 800;
  Valores()["debito"] = 300;
  auto* p = Planilha();
  p->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1201/5201 800", "5101/2101 300"}));
  Valores()["credito"] = 900;
  Planilha()->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1201/5201 900", "5101/2101 300"}));
  // The same worksheet run again (as a screen runs it twice).
  p->Execute(FDono.get());
  Valores()["credito"] = 900;
  p->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1201/5201 900", "5101/2101 300"}));
  // After four runs there is still one header, one result row per field, one link per posting, and
  // as many rows in TOL_UPDATE_CONTA as postings.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG"), 2);
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TTESTEGER"), 2);
  EXPECT_EQ(Num("select count(*) from TOL_UPDATE_CONTA where BDCODEMP = 20"), 2);
  // The postings are made in the company's standard plan and history plan.
  EXPECT_EQ(Num("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 20 and BDCODPLAPADRAO = 3 and BDCODHIST = 4"),
            2);
}

// Without the trigger, deleting the link rows no longer removes the postings. The single posting
// of 400 shows that the run deletes the old posting of 300 by itself.
TEST_F(ApuracaoPadrao, ASecondRunRemovesThePostingsEvenWhenTheLinkTableHasNoDeleteTrigger) {
  SQL("drop trigger TAD_TOL_TTESTEGER");
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Valores()["debito"] = 300;
  Planilha()->Execute(FDono.get());
  Valores()["debito"] = 400;
  Planilha()->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 400"}));
  EXPECT_EQ(Num("select count(*) from TOL_UPDATE_CONTA where BDCODEMP = 20"), 1);
}

// Both companies calculate the same 300, and only the state in the formula tells their accounts
// apart: 5101/2101 for state 24, 5102/2102 for state 26.
TEST_F(ApuracaoPadrao, EachCompanyPostsWithItsStateAndAMissingAccountStopsTheRestOfTheRun) {
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Conta(2, "SAIDA(26.3)", 5102, 2102);
  Valores()["debito"] = 300;
  Planilha({20, 21})->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(20), (std::vector<std::string>{"5101/2101 300"}));
  EXPECT_EQ(Lancamentos(21), (std::vector<std::string>{"5102/2102 300"}));
  // Without the accounts of company 20, neither company posts, and the rows of both are discarded.
  SQL("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 1");
  Planilha({20, 21})->Execute(FDono.get());
  EXPECT_TRUE(Lancamentos(20).empty());
  EXPECT_TRUE(Lancamentos(21).empty());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG"), 0);
  // One error and not two: the run stops at company 20 and does not go on to company 21, although
  // the account of company 21 is still configured.
  EXPECT_EQ(FLista->CountErrosContabeis(), 1) << ErrosContabeis();
}

// Follows one configuration through three runs of the same month, each replacing the postings of
// the run before. Credits of 500 and debits of 300 would normally be offset by the smaller of the
// two.
TEST_F(ApuracaoPadrao, WithPresumedCreditTheTotalsAreNotCompensatedAndTheDimePostsItsCompensationField) {
  // The quadro is found by its classification 14.01. Its type is left null, which the formula
  // query treats as an ordinary quadro.
  SQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDCLASSIFICACAO, BDTIPO) values (14, '14.01', 1)");
  Campo(129, "500", 129);
  Campo(130, "300", 130);
  Campo(1431, "VALORTESTE('presumido')", 0, 14);
  // Campo wrote 1431 as the item number, so it is set to 31 here, the number the posting looks for
  // inside quadro 14.01.
  SQL("update OKA_ESTADOS_TCONFDIMEFORM set BDNUMITEM = 31 where BDNUMCAMPODIME = 1431");
  Conta(3, "COMPENSACAO(24.3)", 2102, 1202);
  Valores()["presumido"] = 75;
  auto* p = Planilha();
  p->FCreditoPresumido = true;
  p->Execute(FDono.get());
  // Under kind 1 the presumed credit suppresses the offset of 300, and nothing else is linked to
  // an item with accounts.
  EXPECT_TRUE(Lancamentos().empty());
  // Posting per CFOP: the DIME posts the field of item 31 of quadro 14.01 as the compensation.
  SQL("update TPLANO_CONF_ONLINE set BDTIPOINTICMS = 4 where BDCODPLANOONLINE = 2");
  p = Planilha();
  p->FCreditoPresumido = true;
  p->Execute(FDono.get());
  // The 75 of field 1431 is posted to the compensation accounts, and the totals of 500 and 300
  // still play no part.
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"2102/1202 75"}));
  // Without presumed credit the compensation of the totals is posted instead.
  p = Planilha();
  p->Execute(FDono.get());
  // The new worksheet has the flag at false again, so the offset returns: the smaller of 500 and
  // 300.
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"2102/1202 300"}));
}

// Two fields in different quadros are linked to the same item 62 and must be added: 120 + 30.5 =
// 150.5. The 1000 of configuration 4 has the same link but is not part of the run, so it must not
// be added.
TEST_F(ApuracaoPadrao, AGiaWorksheetReadsItsLinkedFieldsByQuadroAndField) {
  SQL("create table OKA_ESTADOS_TCONFGIAXXQ (BDCODQUADRO integer not null primary key, BDCLASSIFICACAO varchar(10))");
  SQL("create table OKA_ESTADOS_TCONFGIAXXFORM (BDCODCONF integer not null, BDCODQUADRO integer, BDNUMCAMPO integer "
      "not "
      "null, BDFORMULA varchar(100), BDCODITEMONLINE integer, primary key (BDCODCONF, BDNUMCAMPO))");
  SQL("create table OKA_EMP_TTESTEGIAREG (BDCODEMP integer not null, BDCODPERIODO integer not null, BDREFERENCIA "
      "integer not null, BDNUMCAMPO integer not null, BDCODQUADRO integer not null, BDVALOR numeric(18,4), primary key "
      "(BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDNUMCAMPO, BDCODQUADRO))");
  SQL("insert into OKA_ESTADOS_TCONFGIAXXQ values (5, '05')");
  SQL("insert into OKA_ESTADOS_TCONFGIAXXQ values (6, '06')");
  SQL("insert into OKA_ESTADOS_TCONFGIAXXFORM values (3, 5, 1, '120', 62)");
  SQL("insert into OKA_ESTADOS_TCONFGIAXXFORM values (3, 6, 2, '30.5', 62)");
  SQL("insert into OKA_ESTADOS_TCONFGIAXXFORM values (4, 6, 3, '1000', 62)");
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  auto* p = TPlanilhaGIATesteApu::CreateMgr(FDono.get());
  p->SetEmpresas({20});
  p->SetRefIni(202403);
  p->SetConfiguracao(3);
  p->SetInconsistencia(FLista);
  p->Execute(FDono.get());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGIAREG where BDCODQUADRO in (5, 6)"), 2);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 150.5"}));
}

// An empty edit gives no condition at all, so all the companies asked for are run. With 24 the
// condition is matched against the state of the company's city, which drops company 21.
TEST_F(ApuracaoPadrao, TheStateEditLimitsTheRunToTheCompaniesOfThatState) {
  Campo(1, "1");
  auto* p = Planilha({20, 21});
  auto* wUF = new TEdit(FDono.get());
  p->SetEdUF(wUF);
  EXPECT_EQ(p->GetWhereAuxSelectVariasEmp(), "");
  wUF->SetText("24");
  // The text is compared exactly, with its parentheses and outer spaces, because it is a piece
  // made to be joined to a larger where clause.
  EXPECT_EQ(p->GetWhereAuxSelectVariasEmp(), " (tcid.bdCODUF = 24) ");
  p->Execute(FDono.get());
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER where BDCODEMP = 20"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER where BDCODEMP = 21"), 0);
}

// ---- posting of debits and credits

TEST_F(ApuracaoPadrao, CompensationAndFundsFollowTheTotals) {
  // Each field has the number of the accounting item it is linked to, so the values in the cases
  // can be read as items: 61 credit, 62 debit, 63 compensation, 129 and 130 the totals, 670 and
  // 671 the fund and its return.
  Campo(61, "VALORTESTE('credito')", 61);
  Campo(62, "VALORTESTE('debito')", 62);
  Campo(63, "VALORTESTE('compensacao')", 63);
  Campo(129, "VALORTESTE('totcred')", 129);
  Campo(130, "VALORTESTE('totdeb')", 130);
  Campo(670, "VALORTESTE('fumdes')", 670);
  Campo(671, "VALORTESTE('fumdesdev')", 671);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Conta(2, "ENTRADA(24.3)", 1201, 5201);
  Conta(3, "COMPENSACAO(24.3)", 2102, 1202);
  Conta(4, "FUMDES(24.3)", 6001, 2201);
  Conta(5, "FUMDESDEV(24.3)", 6002, 2202);
  // The offset of the totals is the smaller one: 500 and 300 give 300, 200 and 300 give 200, 500
  // and 0 give nothing. A compensation of 300 lowers a credit of 1000 to 700. The funds are posted
  // in full and lower the credit by the smaller of the two: 100 and 40 leave 960, 100 and 150
  // leave 900, and equal amounts of 100 leave 900.
  struct {
    double Credito, Debito, Compensacao, TotCred, TotDeb, Fumdes, FumdesDev;
    std::vector<std::string> Esperado;
  } wCasos[] = {
      {0, 0, 0, 500, 300, 0, 0, {"2102/1202 300"}},
      {0, 0, 0, 200, 300, 0, 0, {"2102/1202 200"}},
      {0, 0, 0, 500, 0, 0, 0, {}},
      {1000, 0, 300, 0, 0, 0, 0, {"1201/5201 700"}},
      {1000, 0, 0, 0, 0, 100, 40, {"1201/5201 960", "6001/2201 100", "6002/2202 40"}},
      {1000, 0, 0, 0, 0, 100, 150, {"1201/5201 900", "6001/2201 100", "6002/2202 150"}},
      {1000, 0, 0, 0, 0, 100, 100, {"1201/5201 900", "6001/2201 100", "6002/2202 100"}},
  };
  for (const auto& c : wCasos) {
    // The whole map is replaced, so no value of the case before remains. The month is the same in
    // all cases, so each run also replaces the postings of the previous one.
    Valores() = {{"credito", c.Credito}, {"debito", c.Debito}, {"compensacao", c.Compensacao}, {"totcred", c.TotCred},
                 {"totdeb", c.TotDeb},   {"fumdes", c.Fumdes}, {"fumdesdev", c.FumdesDev}};
    Planilha()->Execute(FDono.get());
    EXPECT_EQ(Lancamentos(), c.Esperado) << c.Credito << " " << c.TotCred << " " << c.FumdesDev;
  }
  EXPECT_EQ(FLista->Count(), 0) << ErrosContabeis();
}

// The field of configuration 4 shares item 62 but has no result row in a run of configuration 3.
// It must count as nothing: 300 is posted, not 1300, and its absence is no error.
TEST_F(ApuracaoPadrao, ALinkedFieldWithoutResultAddsNothing) {
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  // A field of another configuration linked to the same item.
  SQL("insert into OKA_ESTADOS_TCONFDIMEFORM (BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIME, BDFORMULADIME, "
      "BDCODITEMONLINE) values (4, 3, 77, '1000', 62)");
  Valores()["debito"] = 300;
  Planilha()->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 300"}));
}

// The account of key 9 carries state 24 inside its classification, as T00000024. Its presence
// alone stops the posting of company 20, even though the account for SAIDA(24.3) is there, and
// leaves one message in the list.
TEST_F(ApuracaoPadrao, ACompanyWhosePlanHasSpedAccountsForItsStatePostsNothing) {
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Conta(9, "ICMSAPURSPED()", 2301, 1301, 2, "03.002.000000011.T00000024.000000001");
  Valores()["debito"] = 300;
  Planilha()->Execute(FDono.get());
  EXPECT_TRUE(Lancamentos().empty());
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem.rfind("Empresa com contabilização pela apuração e com contas preparadas para "
                                             "Sped Fiscal",
                                             0),
            0u);
  // The result rows are kept: the period is posted by the SPED assessment.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG"), 1);
}

// The credit has its account and the debit has none. The 800 could be posted alone, but neither
// is, so a period is never left half posted.
TEST_F(ApuracaoPadrao, AMissingAccountRollsTheRunsRowsBackAndPostsNothingAfterIt) {
  Campo(61, "VALORTESTE('credito')", 61);
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(2, "ENTRADA(24.3)", 1201, 5201);
  Valores() = {{"credito", 800}, {"debito", 300}};
  Planilha()->Execute(FDono.get());
  EXPECT_TRUE(Lancamentos().empty());
  ASSERT_EQ(FLista->CountErrosContabeis(), 1) << ErrosContabeis();
  EXPECT_NE(ErrosContabeis().find("SAIDA(24.3)"), std::string::npos);
  // The header row stays while the result rows are rolled back, so a header by itself does not
  // show that the period was assessed to the end.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG"), 0);
  EXPECT_FALSE(Con().InTransaction());
}

// Plans 5 and 6 are tried one after the other on the same posted month. Plan 5 must leave the
// posting of plan 2 untouched; plan 6 has its own accounts for the same formula and must put
// 5109/2109 in place of 5101/2101, with the amount still 300.
TEST_F(ApuracaoPadrao, RepostingUnderAPlanOfKindMinusFiveLeavesThePeriodAndUnderANewPlanReplacesThePostings) {
  Campo(62, "VALORTESTE('debito')", 62);
  Conta(1, "SAIDA(24.3)", 5101, 2101);
  Conta(11, "SAIDA(24.3)", 5109, 2109, 6);
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (6, 1)");
  Valores()["debito"] = 300;
  Planilha()->Execute(FDono.get());
  ASSERT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 300"}));
  const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);
  for (int wPlano : {5, 6}) {
    // As the host re-accounts a period: the process runs the worksheet's deletions, then its postings.
    auto* r = TPlanilhaTesteApu::CreateMgr(FDono.get(), true);
    // The process gets the deletions of the worksheet through a callback that holds the pointer r.
    // That is valid here because r belongs to FDono, which outlives the process of each turn of
    // the loop.
    TProcessoRecontabilizacaoMGR wProcesso(FDono.get(), &Con());
    wProcesso.AddDAO(
        r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
    EXPECT_TRUE(wProcesso.Executa(20, wIni, wFim, wPlano, FLista)) << ErrosContabeis();
    if (wPlano == 5) {
      EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 300"}));
    }
  }
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5109/2109 300"}));
  EXPECT_EQ(FLista->Count(), 0) << ErrosContabeis();
}

// ---- per-nature rows and the posting per CFOP

class ApuracaoPadraoNaturezas : public ApuracaoPadrao {
protected:
  // Adds documents to the bare tables: one exit with two items of the same nature, 1000 and 250,
  // so a formula over the accounting value gives 1250 for nature 5102000. The tests of this
  // fixture run for the company of the scenario, whose posting plan is 1, not 2.
  std::unique_ptr<teste::TCenarioLivros> FCenario;
  void SetUp() override {
    // The base comes first because the scenario is written into the database and tables it
    // prepares; TearDown goes the other way round.
    ApuracaoPadrao::SetUp();
    FCenario = std::make_unique<teste::TCenarioLivros>(Con());
    auto d = teste::TCenarioLivros::DocumentoPadrao();
    d.Saida = true;
    d.Itens = {{1, teste::TCenarioLivros::cNaturezaSaida, "1000", 0, {}},
               {2, teste::TCenarioLivros::cNaturezaSaida, "250", 0, {}}};
    FCenario->Grava(d);
  }
  void TearDown() override {
    FCenario.reset();
    ApuracaoPadrao::TearDown();
  }
  TPlanilhaTesteApu* PlanilhaCenario() {
    auto* p = Planilha({teste::TCenarioLivros::cEmpresa});
    // Points the worksheet at quadro 9, field 90 for exits, the same field that the tests fill
    // with their NATSAI formula. The two must agree for the posting per CFOP to find its values.
    p->FCODQSAI = 9;
    p->FNUMCAMPOSAI = 90;
    return p;
  }
  // Each row becomes "nature field value prefix", as in "5102000 90 1250 5102", ordered by field
  // and then by nature.
  std::vector<std::string> Naturezas() {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL("select BDCODNAT, BDNUMCAMPO, BDVALOR, BDPREFIXONAT from "
                                           "OKA_EMP_TTESTEGERNAT order by BDNUMCAMPO, BDCODNAT"))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " + l[2].AsCurrency().ToString('.') + " " +
                  l[3].AsStringDef());
    return w;
  }
};

// Each formula gives 1250, and both go to the one row that the key allows, hence 2500. The empty
// formula of field 91 still gets a row, with 0, for the nature found. The prefix 5102 is the
// nature 5102000 without its last three digits.
TEST_F(ApuracaoPadraoNaturezas, TwoNatureFormulasOfOneFieldAddUpPerNatureAndAnEmptyFormulaWritesZero) {
  Campo(1, "1");
  Natureza(1, 9, 90, "NATSAI('BDVLRCONTAB')");
  Natureza(2, 9, 90, "NATSAI('BDVLRCONTAB')");
  Natureza(3, 9, 91, "");
  PlanilhaCenario()->Execute(FDono.get());
  EXPECT_EQ(Naturezas(), (std::vector<std::string>{"5102000 90 2500 5102", "5102000 91 0 5102"}));
  EXPECT_TRUE(FResp.Dialogos().empty());
}

// "2 + 2" has a value but names no column to total per nature. The user is told once, no nature
// row is written, and the run ends without an exception.
TEST_F(ApuracaoPadraoNaturezas, ANatureFormulaWithoutResultColumnIsReportedAndWritesNothing) {
  Campo(1, "1");
  Natureza(1, 9, 90, "2 + 2");
  PlanilhaCenario()->Execute(FDono.get());
  EXPECT_TRUE(Naturezas().empty());
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "A fórmula do quadro de natureza não é válida! Por favor verifique.");
}

TEST_F(ApuracaoPadraoNaturezas, PostingPerCfopWithAMissingAccountNamesTheCfopAndPostsNothing) {
  SQL("update TPLANO_CONF_ONLINE set BDTIPOINTICMS = 4 where BDCODPLANOONLINE = 1");
  Natureza(1, 9, 90, "NATSAI('BDVLRCONTAB')");
  Campo(130, "700", 130);
  Conta(31, "COMPENSACAO(0.3)", 2102, 1202, 1);
  // The postings are counted before the run, and the test compares with that number instead of 0,
  // since the table may already hold rows of the scenario.
  const long long wAntes = Num("select count(*) from QNAB_EMPRESAS_TLAN");
  PlanilhaCenario()->Execute(FDono.get());
  ASSERT_EQ(FLista->CountErrosContabeis(), 1) << ErrosContabeis();
  const std::string wErro = FLista->Items(0).FMensagem;
  // Only the end of the message is compared: the nature 5102000, written in the form 5.102-000,
  // tells the user which CFOP lacks its account.
  EXPECT_EQ(wErro.substr(wErro.size() - std::string(" - CFOP: 5.102-000").size()), " - CFOP: 5.102-000");
  EXPECT_EQ(Num("select count(*) from QNAB_EMPRESAS_TLAN"), wAntes);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERREG"), 0);
  // The nature rows are discarded with the result rows, and only the header stays.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGERNAT"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TTESTEGER"), 1);
}

// The account is found by the nature itself, NATPICMS(5102000), under a classification of its own.
// The second turn of the loop repeats the same month and must find the same counts as the first.
TEST_F(ApuracaoPadraoNaturezas, PostingPerCfopPostsEachNatureWithItsLinkAndKeepsOneSetOnASecondRun) {
  SQL("update TPLANO_CONF_ONLINE set BDTIPOINTICMS = 4 where BDCODPLANOONLINE = 1");
  Natureza(1, 9, 90, "NATSAI('BDVLRCONTAB')");
  Conta(32, "NATPICMS(5102000)", 1130, 2130, 1, "03.001.000000002.000000002.A00000118");
  for (int i = 0; i < 2; ++i) {
    PlanilhaCenario()->Execute(FDono.get());
    EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TTESTEGER"), 1);
    // Looks for the opposite of a missing link: a link row whose posting is gone, as would remain
    // if a second run deleted postings but not their links.
    EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TTESTEGER V where not exists (select 1 from QNAB_EMPRESAS_TLAN L "
                  "where L.BDCODEMP = V.BDCODEMP and L.BDCHAVE = V.BDCHAVE)"),
              0);
    EXPECT_EQ(Valor("select L.BDVALOR from QNAB_EMPRESAS_TLAN L join TOL_OKA_EMP_TTESTEGER V on (V.BDCODEMP = "
                    "L.BDCODEMP and V.BDCHAVE = L.BDCHAVE)"),
              "1250");
    // The complement names the formatted CFOP and the reference as month and year, so 202403
    // appears as 03/2024.
    EXPECT_EQ(Texto("select L.BDCOMPL from QNAB_EMPRESAS_TLAN L join TOL_OKA_EMP_TTESTEGER V on (V.BDCODEMP = "
                    "L.BDCODEMP and V.BDCHAVE = L.BDCHAVE)"),
              "Valor de ICMS CFOP: 5.102-000 - Ref: 03/2024");
  }
  // The nature row is 1250 after two runs, not 2500: formulas add up within a run, but a new run
  // starts over.
  EXPECT_EQ(Naturezas(), (std::vector<std::string>{"5102000 90 1250 5102"}));
  EXPECT_EQ(FLista->Count(), 0) << ErrosContabeis();
}
