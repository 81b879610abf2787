// What the statements of the exchange plans rely on in the database, on copies of the template
// database: the participant filter of a plan row, the final exempt and other ICMS amounts of an item
// line, the cut at some decimals, the date text, the parameters in force at the competence of the
// connection, the numbering of order columns left null, the company data the plans read, the plan
// headers and the connection-private work tables.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TPLATROCADBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace SubstratoPlanosTrocaTest {

using teste::TCenarioLivros;

std::string N(int prValor) { return std::to_string(prValor); }

// ---- participant filter --------------------------------------------------------------------------

void NovoParticipante(TComponent& prDono, int prCodigo, const std::string& prDoc) {
  auto* t = TTERCEIROMGR::CreateMgr(&prDono, true);
  t->CommandText("select * from TTERCEIRO where 1 = 0");
  t->Append();
  t->SetCODTER(prCodigo);
  t->SetNOMETER("Participante " + N(prCodigo));
  t->SetCGCTER(prDoc);
  t->Post();
}

// A plan row saved as the registry screen saves it: the row (participant -1: not written), then its
// participant list.
void NovaLinhaPlano(TComponent& prDono, int prPlano, int prChave, int prCodTer, int prTipoPessoa,
                    const std::vector<int>& prLista) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, true, false);
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  m->Append();
  m->SetCODPLATROCA(prPlano);
  m->SetCHAVE(prChave);
  m->SetTIPOLAN(tltEntradas);
  if (prCodTer >= 0) m->SetCODTER(prCodTer);
  if (prTipoPessoa > 0) m->FieldByName("BDTERPJPF").SetAsInteger(prTipoPessoa);  // no typed setter yet
  m->AtualizaQtdFiltro();
  m->Post();
  if (prLista.empty()) return;
  auto* l = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&prDono, "PARTICIPANTE", true, false);
  TEdit_Codigo_Search_KVT wEdit(&prDono);
  wEdit.SetMultiplaSelecao(true);
  wEdit.SetSelecionados(prLista);
  l->save(prPlano, prChave, wEdit);
}

TEST(SubstratoPlanosTroca, ParticipanteFiltradoPelaLinhaDoPlano) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  NovoParticipante(wDono, 1, "12.345.678/0001-90");  // CNPJ as written
  NovoParticipante(wDono, 2, "12345678000190");      // CNPJ without marks: 14 characters, still a CNPJ
  NovoParticipante(wDono, 3, "123.456.789-09");      // CPF as written: 14 characters, still a CPF
  NovoParticipante(wDono, 4, "12345678909");         // CPF without marks
  NovoParticipante(wDono, 5, "");
  NovaLinhaPlano(wDono, 9, 1, -1, 0, {});
  NovaLinhaPlano(wDono, 9, 2, 1, 0, {});
  NovaLinhaPlano(wDono, 9, 3, -1, 0, {2, 3});
  NovaLinhaPlano(wDono, 9, 4, 1, 0, {3});
  NovaLinhaPlano(wDono, 9, 5, -1, 1, {});
  NovaLinhaPlano(wDono, 9, 6, -1, 2, {});
  NovaLinhaPlano(wDono, 9, 7, -1, 1, {1, 3});
  NovaLinhaPlano(wDono, 9, 8, 0, 0, {2});  // participant 0 written: no participant of its own

  struct Caso {
    int Chave;
    std::set<std::string> Validos;  // the participants that pass ("NULL": none, "0": code 0)
  };
  const std::set<std::string> wTodos = {"1", "2", "3", "4", "5", "NULL", "0"};
  const Caso wCasos[] = {
      {1, wTodos},        // no participant filter: everyone, none included
      {2, {"1"}},         // the row's participant
      {3, {"2", "3"}},    // the row's list
      {4, {"1", "3"}},    // the participant and the list together
      {5, {"1", "2"}},    // legal persons by the digits of the CNPJ, written or not
      {6, {"3", "4"}},    // natural persons by the digits of the CPF, written or not
      {7, {"1"}},         // the list and the kind: both must pass
      {8, {"2"}},         // an entry without participant (0) is not the row's "0"
      {99, wTodos},       // a row that does not exist filters nothing
  };
  for (const auto& k : wCasos) {
    for (const auto& t : wTodos) {
      auto r = c.ConsultaSQL("select BDVALID from SP_FILTRA_PART_TROCA_PLANO(9, " + N(k.Chave) + ", " + t + ")");
      ASSERT_EQ(r.size(), 1u) << "row " << k.Chave << ", participant " << t;
      EXPECT_EQ(r[0][0].AsString(), k.Validos.count(t) ? "TRUE" : "FALSE") << "row " << k.Chave << ", participant " << t;
    }
  }
}

// ---- exempt and other ICMS amounts ----------------------------------------------------------------

// The last statement a plan run appends for the items it changed (the same text for every run).
std::string AjusteIsentasOutras(bool prSaida, int prChave) {
  const std::string t = prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS";
  const std::string k = prSaida ? "'SAI'" : "'ENT'";
  return "UPDATE " + t + " i  SET BDISENTASICMS = (SELECT BDVALORISE FROM SP_AJUSTE_ISE_OUT(I.BDCODEMP, I.BDCHAVE, "
         "I.BDORDEM, " + k + ", 0)),     BDOUTRASICMS  = (SELECT BDVALOROUT FROM SP_AJUSTE_ISE_OUT(I.BDCODEMP, "
         "I.BDCHAVE, I.BDORDEM, " + k + ", 0)) where i.bdcodemp = " + N(TCenarioLivros::cEmpresa) +
         " and i.BDCHAVE between " + N(prChave) + " and " + N(prChave);
}

TEST(SubstratoPlanosTroca, IsentasEOutrasFinaisDoItem) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  const auto wEntrada = TCenarioLivros::DocumentoPadrao();  // item 1: 1000.00
  const auto wSaida = TCenarioLivros::SaidaPadrao();        // item 1: 1000.00
  wCenario.Grava(wEntrada);
  wCenario.Grava(wSaida);
  c.ExecSQL("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) values (" +
            N(TCenarioLivros::cEmpresa) + ", 200001, 0) matching (BDCODEMP, BDREFERENCIA)");

  struct Caso {
    const char* Nome;
    bool Saida;
    const char* Base;
    const char* Isentas;
    const char* Outras;
    int LadoNatureza;     // BDLANEMISENTASOUTRASNAT of the item's nature
    int LadoEmpresa;      // BDLANBCICMSISEOUT of the company
    const char* ST;       // the item's ST value, with the nature not adding ST to exempt and other
    double IsentasFinal;
    double OutrasFinal;
  };
  const Caso wCasos[] = {
      {"amounts that add up stay", false, "600", "400", "0", 2, 0, nullptr, 400, 0},
      {"split amounts that add up stay", true, "600", "150", "250", 0, 0, nullptr, 150, 250},
      {"none: the nature names other", false, "600", "0", "0", 2, 0, nullptr, 0, 400},
      {"none: the nature names exempt", true, "600", "0", "0", 1, 1, nullptr, 400, 0},
      {"none, no nature side: the company's exempt", false, "600", "0", "0", 0, 0, nullptr, 400, 0},
      {"none, no nature side: the company's other", true, "600", "0", "0", 0, 1, nullptr, 0, 400},
      {"too much in other: cut to the part", false, "600", "0", "450", 1, 0, nullptr, 0, 400},
      {"short: the larger side takes the rest", true, "600", "100", "250", 1, 0, nullptr, 100, 300},
      {"negative exempt taken as 0", false, "600", "-50", "0", 2, 0, nullptr, 0, 400},
      {"base above the accounting value", false, "1200", "30", "20", 0, 0, nullptr, 0, 0},
      {"ST left out of exempt and other", false, "600", "400", "0", 0, 0, "50", 350, 0},
  };
  for (const auto& k : wCasos) {
    const auto& d = k.Saida ? wSaida : wEntrada;
    const std::string t = k.Saida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS";
    const int wNat = k.Saida ? TCenarioLivros::cNaturezaSaida : TCenarioLivros::cNatureza;
    c.ExecSQL("update OKA_BASE_TNATOP set BDLANEMISENTASOUTRASNAT = " + N(k.LadoNatureza) +
              ", BDNAOSOMARSTISEOUT = " + (k.ST ? "'TRUE'" : "'FALSE'") + " where BDCODNAT = " + N(wNat));
    c.ExecSQL("update OKA_EMP_TPARLANCAMENTOS set BDLANBCICMSISEOUT = " + N(k.LadoEmpresa) + " where BDCODEMP = " +
              N(TCenarioLivros::cEmpresa));
    // What the plan's item statements left on the item.
    c.ExecSQL("update " + t + " set BDBASEICMS = " + k.Base + ", BDISENTASICMS = " + k.Isentas +
              ", BDOUTRASICMS = " + k.Outras + ", BDVLRST = " + (k.ST ? k.ST : "0") + " where BDCODEMP = " +
              N(TCenarioLivros::cEmpresa) + " and BDCHAVE = " + N(d.Chave) + " and BDORDEM = 1");
    const std::string wItem2 = "select BDISENTASICMS, BDOUTRASICMS from " + t + " where BDCODEMP = " +
                               N(TCenarioLivros::cEmpresa) + " and BDCHAVE = " + N(d.Chave) + " and BDORDEM = 2";
    c.ExecSQL(AjusteIsentasOutras(k.Saida, d.Chave));
    auto r = c.ConsultaSQL("select BDISENTASICMS, BDOUTRASICMS from " + t + " where BDCODEMP = " +
                           N(TCenarioLivros::cEmpresa) + " and BDCHAVE = " + N(d.Chave) + " and BDORDEM = 1");
    ASSERT_EQ(r.size(), 1u) << k.Nome;
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), k.IsentasFinal) << k.Nome;
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), k.OutrasFinal) << k.Nome;
    // The same statement run again changes nothing.
    c.ExecSQL(AjusteIsentasOutras(k.Saida, d.Chave));
    auto r2 = c.ConsultaSQL("select BDISENTASICMS, BDOUTRASICMS from " + t + " where BDCODEMP = " +
                            N(TCenarioLivros::cEmpresa) + " and BDCHAVE = " + N(d.Chave) + " and BDORDEM = 1");
    EXPECT_DOUBLE_EQ(r2[0][0].AsFloat(), k.IsentasFinal) << k.Nome;
    EXPECT_DOUBLE_EQ(r2[0][1].AsFloat(), k.OutrasFinal) << k.Nome;
    // Item 2 (500.00, no base) gets its own part, whatever item 1 had.
    auto r3 = c.ConsultaSQL(wItem2);
    EXPECT_DOUBLE_EQ(r3[0][0].AsFloat() + r3[0][1].AsFloat(), 500.0) << k.Nome;
  }
  // An item that does not exist: one row, no amounts.
  auto r = c.ConsultaSQL("select BDVALORISE, BDVALOROUT from SP_AJUSTE_ISE_OUT(" + N(TCenarioLivros::cEmpresa) +
                         ", " + N(wEntrada.Chave) + ", 99, 'ENT', 0)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0][0].IsNull());
  EXPECT_TRUE(r[0][1].IsNull());
  // The exit's key read as an entry's: no such incoming item.
  r = c.ConsultaSQL("select BDVALORISE from SP_AJUSTE_ISE_OUT(" + N(TCenarioLivros::cEmpresa) + ", " +
                    N(wSaida.Chave) + ", 1, 'ENT', 0)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0][0].IsNull());
}

// ---- values and dates --------------------------------------------------------------------------------

TEST(SubstratoPlanosTroca, TruncarCortaSemArredondar) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  struct Caso {
    const char* Valor;
    const char* Decimais;
    double Esperado;
  };
  const Caso wCasos[] = {
      {"1.239", "2", 1.23},
      {"-1.239", "2", -1.23},
      {"4.99995", "2", 4.99},
      {"0.29", "2", 0.29},                    // not 0.28 (a binary fraction just below)
      {"1000.55 * 1.5 / 100", "2", 15.00},     // 15.00825: cut, where rounding gives 15.01
      {"cast(0.29 as double precision) * 100", "0", 29},
      {"7.777", "0", 7},
      {"7.777", "-1", 7},
      {"2.5", "NULL", 2},
      {"-2.5", "0", -2},
      {"123.45678", "4", 123.4567},
  };
  for (const auto& k : wCasos) {
    auto r = c.ConsultaSQL(std::string("select BDVALOR from Truncar(") + k.Valor + ", " + k.Decimais + ")");
    ASSERT_EQ(r.size(), 1u) << k.Valor;
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), k.Esperado) << k.Valor << " / " << k.Decimais;
  }
  auto r = c.ConsultaSQL("select BDVALOR from Truncar(NULL, 2)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0][0].IsNull());
  // As the Funrural statements write it: TRUNC over the routine's value (28.39488 -> 28.39).
  EXPECT_DOUBLE_EQ(c.ValorSQL("select TRUNC(BDVALOR, 2) from Truncar((1234.56 * 2.3 / 100), 2)").AsFloat(), 28.39);
}

TEST(SubstratoPlanosTroca, DataComoTextoQueOCampoDataAceita) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  for (const char* d : {"2024-01-13", "2024-12-31", "2024-02-29", "1999-07-04"}) {
    const std::string wData = std::string("date '") + d + "'";
    auto r = c.ConsultaSQL("select BDMMDDAAAA from MMDDAAAA(" + wData + ")");
    ASSERT_EQ(r.size(), 1u) << d;
    const std::string wTexto = r[0][0].AsString();
    EXPECT_EQ(wTexto, std::string(d).substr(5, 2) + "/" + std::string(d).substr(8, 2) + "/" + std::string(d).substr(0, 4));
    // Written into a DATE column as the M220/M620 adjustments are, it is the same date.
    c.ExecSQL("delete from TMP_OKA_EMP_TAJU220620_TEMP");
    c.ExecSQL("insert into TMP_OKA_EMP_TAJU220620_TEMP (BDCODEMP, BDCHAVE, BDSESSAO, BDDATAREF) "
              "select 1, 1, 1, (select BDMMDDAAAA from MMDDAAAA(" + wData + ")) from RDB$DATABASE");
    EXPECT_EQ(c.ValorSQL("select count(*) from TMP_OKA_EMP_TAJU220620_TEMP where BDDATAREF = " + wData).AsInteger(), 1)
        << d;
  }
  auto r = c.ConsultaSQL("select BDMMDDAAAA from MMDDAAAA(NULL)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0][0].IsNull());
}

// ---- parameters in force at the competence -----------------------------------------------------------

void NovoParametroEFDContribuicoes(TComponent& prDono, int prEmpresa, int prCodigo, int prReferencia, int prIncidencia,
                                   bool prCreditoDev) {
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&prDono, true);
  m->CommandText("select * from OKA_INT_TSPED_PIS_COFINS where 1 = 0");
  m->Append();
  m->SetCODEMP(prEmpresa);
  m->SetCODIGO(prCodigo);
  m->SetREFERENCIA(prReferencia);
  m->SetINCTRIB(prIncidencia);
  m->SetCREDITODEV(prCreditoDev);
  m->Post();
}

TEST(SubstratoPlanosTroca, ParametrosEFDContribuicoesDaCompetencia) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  NovoParametroEFDContribuicoes(wDono, 12, 1, 202301, 0, false);
  NovoParametroEFDContribuicoes(wDono, 12, 2, 202405, 1, true);
  NovoParametroEFDContribuicoes(wDono, 13, 1, 202402, 2, false);

  struct Caso {
    int Empresa;
    int Referencia;
    int Incidencia;  // -1: no parameters in force
    bool CreditoDev;
  };
  const Caso wCasos[] = {
      {12, 202212, -1, false}, {12, 202301, 0, false}, {12, 202404, 0, false}, {12, 202405, 1, true},
      {12, 203001, 1, true},   {13, 202401, -1, false}, {13, 202402, 2, false},
  };
  // Through the manager, as the plans read them: one company, one month.
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&wDono, false);
  for (const auto& k : wCasos) {
    EXPECT_EQ(m->GetDadosExportacao(k.Empresa, k.Referencia), k.Incidencia >= 0) << k.Empresa << " " << k.Referencia;
    if (k.Incidencia < 0) continue;
    EXPECT_EQ(m->RecordCount(), 1) << k.Empresa << " " << k.Referencia;
    EXPECT_EQ(m->GetCODEMP(), k.Empresa);
    EXPECT_EQ(m->GetINCTRIB(), k.Incidencia) << k.Empresa << " " << k.Referencia;
    EXPECT_EQ(m->GetCREDITODEV(), k.CreditoDev) << k.Empresa << " " << k.Referencia;
  }
  // In one script: the view follows each competence set before it, in the same transaction.
  c.StartTransaction();
  for (const auto& k : wCasos) {
    c.ExecSQL("execute procedure SP_SETA_COMPETENCIA(" + N(k.Referencia) + ")");
    auto r = c.ConsultaSQL("select BDINCTRIB+1 as BDCONFINCTRIB, BDCREDITODEV from VW_INT_SPEDPISCOFINS_REF "
                           "where BDCODEMP = " + N(k.Empresa));
    ASSERT_EQ(r.size(), k.Incidencia >= 0 ? 1u : 0u) << k.Empresa << " " << k.Referencia;
    if (k.Incidencia < 0) continue;
    EXPECT_EQ(r[0][0].AsInteger(), k.Incidencia + 1);
    EXPECT_EQ(r[0][1].AsBoolean(), k.CreditoDev);
  }
  c.Commit();
}

TEST(SubstratoPlanosTroca, ParametrosGeraisDaCompetencia) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  const std::string e = N(TCenarioLivros::cEmpresa);
  c.ExecSQL("update TEMPRESAS set BDRETPARPIS = 'true', BDRETPARCOFINS = 'FALSE', BDRETPARCSLL = NULL, "
            "BDRETPARIRRF = 'TRUE', BDRETPARINSS = 'x', BDRETPARISSQN = 'True' where BDCODEMP = " + e);
  c.ExecSQL("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDBAIXARETINTEGRAL) values (" + e + ", 202301, 'FALSE')");
  c.ExecSQL("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDBAIXARETINTEGRAL) values (" + e + ", 202405, 'TRUE')");
  struct Caso {
    int Referencia;
    int RefEmp;  // 0: none in force
    const char* Baixa;
  };
  const Caso wCasos[] = {{202212, 0, ""}, {202404, 202301, "FALSE"}, {202405, 202405, "TRUE"}, {202301, 202301, "FALSE"}};
  c.StartTransaction();
  for (const auto& k : wCasos) {
    c.ExecSQL("execute procedure SP_SETA_COMPETENCIA(" + N(k.Referencia) + ")");
    auto r = c.ConsultaSQL("select BDREFEMP, BDBAIXARETINTEGRAL, BDRETPARPIS, BDRETPARCOFINS, BDRETPARCSLL, "
                           "BDRETPARIRRF, BDRETPARINSS, BDRETPARISSQN from VW_OKA_BASE_TEMPPARGER where BDCODEMP = " + e);
    ASSERT_EQ(r.size(), 1u) << k.Referencia;
    EXPECT_EQ(r[0][0].IsNull() ? 0 : r[0][0].AsInteger(), k.RefEmp) << k.Referencia;
    EXPECT_EQ(r[0][1].IsNull() ? std::string() : r[0][1].AsString(), k.Baixa) << k.Referencia;
    const std::vector<std::string> wFlags = {"TRUE", "FALSE", "FALSE", "TRUE", "FALSE", "TRUE"};
    for (size_t i = 0; i < wFlags.size(); ++i) EXPECT_EQ(r[0][2 + i].AsString(), wFlags[i]) << i;
  }
  c.Commit();
  // Another company, without general parameters, still has its flags.
  EXPECT_EQ(c.ValorSQL("select count(*) from VW_OKA_BASE_TEMPPARGER where BDCODEMP = " +
                       N(TCenarioLivros::cEmpresaDestino)).AsInteger(), 1);
}

TEST(SubstratoPlanosTroca, DadosDaEmpresaQueOsPlanosLeem) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  const std::string e = N(TCenarioLivros::cEmpresa);
  c.ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 4, BDPERFILSPED = 1, BDGERAC490 = 'TRUE', BDFORMATRIBUTACAO = 1, "
            "BDCODCONFIPI = 3 where BDCODEMP = " + e);
  c.ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (" + e +
            ", 190001, 10) matching (BDCODEMP, BDREFEMP)");
  c.ExecSQL("update TEMPRESAS_REF set BDCODCENTROS = 10 where BDCODEMP = " + e + " and BDREFEMP < 202405");
  c.ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (" + e +
            ", 202405, 20) matching (BDCODEMP, BDREFEMP)");
  c.ExecSQL("delete from OKA_EMP_TPARLANCAMENTOS where BDCODEMP = " + e + " and BDREFERENCIA >= 190001");
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) values (" + e + ", 190001, 0)");
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) values (" + e + ", 202401, 1)");
  struct Caso {
    int Referencia;
    int Centros;
    int LanBC;
  };
  for (const Caso& k : {Caso{202312, 10, 0}, Caso{202404, 10, 1}, Caso{202405, 20, 1}}) {
    auto r = c.ConsultaSQL("select BDCODCONFICMSSPED, BDPERFILSPED, BDGERAC490, BDFORMATRIBUTACAO, BDCODCONFIPI, "
                           "BDCODCENTROS, BDLANBCICMSISEOUT, BDCODENQFED, BDCODEMP from SP_CONSULTAEMPRESAS_SIS(" +
                           N(k.Referencia) + ", " + e + ", NULL)");
    ASSERT_EQ(r.size(), 1u) << k.Referencia;
    EXPECT_EQ(r[0][0].AsInteger(), 4);
    EXPECT_EQ(r[0][1].AsInteger(), 1);
    EXPECT_EQ(r[0][2].AsString(), "TRUE");
    EXPECT_EQ(r[0][3].AsInteger(), 1);
    EXPECT_EQ(r[0][4].AsInteger(), 3);
    EXPECT_EQ(r[0][5].AsInteger(), k.Centros) << k.Referencia;
    EXPECT_EQ(r[0][6].AsInteger(), k.LanBC) << k.Referencia;
    EXPECT_EQ(r[0][8].AsInteger(), TCenarioLivros::cEmpresa);
  }
  // Another company answers its own data, not the first one's.
  auto r = c.ConsultaSQL("select BDCODEMP, BDPERFILSPED, BDCODCONFIPI from SP_CONSULTAEMPRESAS_SIS(202405, " +
                         N(TCenarioLivros::cEmpresaDestino) + ", NULL)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0].AsInteger(), TCenarioLivros::cEmpresaDestino);
  EXPECT_TRUE(r[0][1].IsNull());
  EXPECT_TRUE(r[0][2].IsNull());
}

// ---- order columns numbered by the database ----------------------------------------------------------

struct TTabelaOrdem {
  const char* Tabela;
  const char* Pai;    // the parent's columns, in the order of the values below
  const char* PaiA;   // values of parent A
  const char* PaiB;   // values of parent B
  const char* Ordem;  // the order column the database numbers
};

// "A = 1 and B = 2" from "A, B" and "1, 2".
std::string CondicaoPai(const std::string& prColunas, const std::string& prValores) {
  std::vector<std::string> c, v;
  for (auto [t, l] : {std::pair{prColunas, &c}, std::pair{prValores, &v}}) {
    size_t i = 0;
    for (size_t p; (p = t.find(',', i)) != std::string::npos; i = p + 1) l->push_back(Trim(t.substr(i, p - i)));
    l->push_back(Trim(t.substr(i)));
  }
  std::string w;
  for (size_t k = 0; k < c.size(); ++k) w += (k ? " and " : "") + c[k] + " = " + v[k];
  return w;
}

const TTabelaOrdem cTabelasOrdem[] = {
    {"OKA_EMP_TC195ENT", "BDCODEMP, BDCHAVE", "7, 15", "7, 16", "BDORDEMOBS"},
    {"OKA_EMP_TC195SAI", "BDCODEMP, BDCHAVE", "7, 25", "8, 25", "BDORDEMOBS"},
    {"OKA_EMP_TD195ENT", "BDCODEMP, BDCHAVE", "7, 15", "7, 16", "BDORDEMOBS"},
    {"OKA_EMP_TD195SAI", "BDCODEMP, BDCHAVE", "7, 15", "8, 15", "BDORDEMOBS"},
    {"OKA_EMP_TC197ENT", "BDCODEMP, BDCHAVE, BDORDEMOBS", "7, 15, 1", "7, 15, 2", "BDORDEMOUTOBR"},
    {"OKA_EMP_TC197SAI", "BDCODEMP, BDCHAVE, BDORDEMOBS", "7, 25, 1", "7, 26, 1", "BDORDEMOUTOBR"},
    {"OKA_EMP_TD197ENT", "BDCODEMP, BDCHAVE, BDORDEMOBS", "7, 15, 1", "7, 15, 3", "BDORDEMOUTOBR"},
    {"OKA_EMP_TD197SAI", "BDCODEMP, BDCHAVE, BDORDEMOBS", "7, 25, 1", "8, 25, 1", "BDORDEMOUTOBR"},
    {"OKA_EMP_TREDZVARALIQ", "BDCODEMP, BDCHAVE", "7, 40", "7, 41", "BDORDEMICMS"},
    {"OKA_EMP_TREDZVARCFOP", "BDCODEMP, BDCHAVE", "7, 40", "8, 40", "BDORDEMVARCFOP"},
    {"OKA_EMP_TMOVENTSN", "BDCODEMP, BDCHAVE, BDORDEM", "7, 15, 1", "7, 15, 2", "BDCHAVESN"},
    {"OKA_EMP_TMOVSAISN", "BDCODEMP, BDCHAVE, BDORDEM", "7, 25, 1", "7, 26, 1", "BDCHAVESN"},
    {"OKA_EMP_TMOVSERSN", "BDCODEMP, BDCHAVE, BDORDEM", "7, 35, 1", "8, 35, 1", "BDCHAVESN"},
    {"OKA_EMP_TREDZSN", "BDCODEMP, BDCHAVE, BDORDEMVARCFOP", "7, 40, 1", "7, 40, 2", "BDORDEMSNREDZ"},
    {"OKA_EMP_TF500SAI", "BDCODEMP, BDCHAVE, BDORDEM", "7, 25, 1", "7, 25, 2", "BDORDEMF500"},
    {"OKA_EMP_TF500REDZ", "BDCODEMP, BDCHAVE", "7, 40", "7, 41", "BDORDEMF500"},
};

TEST(SubstratoPlanosTroca, OrdensNulasNumeradasAcimaDoMaiorDoPai) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  for (const auto& t : cTabelasOrdem) {
    const std::string wTab = t.Tabela;
    auto wInsere = [&](const std::string& prPai, const std::string& prOrdem) {
      c.ExecSQL("insert into " + wTab + " (" + t.Pai + ", " + t.Ordem + ") values (" + prPai + ", " + prOrdem + ")");
    };
    // Rows already there: parent A up to 5, parent B up to 2.
    wInsere(t.PaiA, "5");
    wInsere(t.PaiA, "3");
    wInsere(t.PaiB, "2");
    // One INSERT ... SELECT of three rows without order: two of parent A, one of parent B.
    c.ExecSQL("insert into " + wTab + " (" + t.Pai + ", " + t.Ordem + ") select " + t.Pai + ", null from (" +
              "select " + t.PaiA + ", 1 X from RDB$DATABASE union all select " + t.PaiA +
              ", 2 from RDB$DATABASE union all select " + t.PaiB + ", 3 from RDB$DATABASE) (" + t.Pai + ", X)");
    // A written order is kept.
    wInsere(t.PaiB, "9");
    auto wOrdens = [&](const std::string& prPai) {
      std::vector<int> r;
      for (const auto& l : c.ConsultaSQL("select " + std::string(t.Ordem) + " from " + wTab + " where " +
                                         CondicaoPai(t.Pai, prPai) + " order by 1"))
        r.push_back(l[0].AsInteger());
      return r;
    };
    EXPECT_EQ(wOrdens(t.PaiA), (std::vector<int>{3, 5, 6, 7})) << wTab;
    EXPECT_EQ(wOrdens(t.PaiB), (std::vector<int>{2, 3, 9})) << wTab;
  }
  // The C195 observations keep their two order columns equal.
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TC195ENT where BDORDEM <> BDORDEMOBS").AsInteger(), 0);
}

TEST(SubstratoPlanosTroca, AjusteSemObservacaoFicaNaUltimaDaEntrada) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // Kept observations and one more added without order, then its adjustment without orders, as the
  // plans' statements write them when the row keeps the existing C195/C197.
  c.ExecSQL("insert into OKA_EMP_TC195ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODOBS) values (7, 15, 1, 10)");
  c.ExecSQL("insert into OKA_EMP_TC197ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, BDCODAJU) "
            "values (7, 15, 1, 1, 1)");
  c.ExecSQL("insert into OKA_EMP_TC195ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODOBS) "
            "select distinct 7, 15, null, 11 from RDB$DATABASE");
  c.ExecSQL("insert into OKA_EMP_TC197ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODAJU) "
            "select 7, 15, null, 2 from RDB$DATABASE union all select 7, 15, null, 3 from RDB$DATABASE");
  auto r = c.ConsultaSQL("select BDORDEMOBS, BDORDEMOUTOBR, BDCODAJU from OKA_EMP_TC197ENT order by 1, 2");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1][0].AsInteger(), 2);
  EXPECT_EQ(r[1][1].AsInteger(), 1);
  EXPECT_EQ(r[2][0].AsInteger(), 2);
  EXPECT_EQ(r[2][1].AsInteger(), 2);
  EXPECT_EQ(c.ValorSQL("select BDCODOBS from OKA_EMP_TC195ENT where BDORDEMOBS = 2").AsInteger(), 11);
  // A D197 of an entry without D195: observation 1.
  c.ExecSQL("insert into OKA_EMP_TD197SAI (BDCODEMP, BDCHAVE, BDCODAJU) select 7, 25, 4 from RDB$DATABASE");
  r = c.ConsultaSQL("select BDORDEMOBS, BDORDEMOUTOBR from OKA_EMP_TD197SAI");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0].AsInteger(), 1);
  EXPECT_EQ(r[0][1].AsInteger(), 1);
}

// ---- plan headers ---------------------------------------------------------------------------------------

TEST(SubstratoPlanosTroca, CabecalhosDosPlanos) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TPLATROCAMGR::CreateMgr(&wDono, true, false);
  m->CommandText("select * from OKA_BASE_TPLATROCA where 1 = 0");
  for (int p : {1, 50}) {
    m->Append();
    m->SetCODPLATROCA(p);
    m->SetDESCRICAO("Plano D'ÁGUA " + N(p));
    m->Post();
  }
  auto* i = TOKA_BASE_TPLATROCAMGR::CreateMgr(&wDono, false, false);
  EXPECT_FALSE(i->ExistePlano(1));  // before the stored plans are opened
  i->SetDAOPLATROCAExistente();
  ASSERT_NE(i->DAOPLATROCAExistentes(), nullptr);
  EXPECT_EQ(i->DAOPLATROCAExistentes()->RecordCount(), 2);
  EXPECT_TRUE(i->ExistePlano(50));
  EXPECT_EQ(i->DAOPLATROCAExistentes()->GetDESCRICAO(), "Plano D'ÁGUA 50");
  EXPECT_FALSE(i->ExistePlano(2));
  // New codes: never a stored plan's, never twice.
  const int a = i->GetCodigoPlanoTroca();
  const int b = i->GetCodigoPlanoTroca();
  EXPECT_GT(a, 50);
  EXPECT_GT(b, a);
  // A plan stored afterwards is seen by a second opening.
  m->Append();
  m->SetCODPLATROCA(a);
  m->Post();
  i->SetDAOPLATROCAExistente();
  EXPECT_TRUE(i->ExistePlano(a));
  // The object that stages a new header still sees every stored plan once it is on that header.
  m->SetDAOPLATROCAExistente();
  m->Append();
  m->SetCODPLATROCA(b);
  m->Post();
  EXPECT_TRUE(m->ExistePlano(1));
  EXPECT_TRUE(m->ExistePlano(50));
}

// ---- connection-private work tables -----------------------------------------------------------------

TEST(SubstratoPlanosTroca, TabelasDeTrabalhoPrivadasDaConexao) {
  teste::TBancoTeste wBanco;
  auto& c1 = wBanco.Conexao();
  auto c2 = wBanco.NovaConexao();
  struct Caso {
    const char* Tabela;
    const char* Insert;  // columns and values
  };
  const Caso wCasos[] = {
      {"TMP_TPLANO_TROCA_TER", "(BDCODTER) values (3)"},
      {"TMP_TPLANO_TROCA_DOC", "(BDNUMDOCINI) values ('1234')"},
      {"TMP_OKA_TPLANOTROCA_NCM_PROD", "(BDCODEMP, BDCODPLATROCA, BDCHAVE, BDCODPROD, BDCODTIPI) values (7, 9, 1, 'P1', 0)"},
      {"TMP_OKA_EMP_TREDZVARCFOP_TROCA", "(BDCODEMP, BDCHAVE, BDORDEMVARCFOP) values (7, 40, 1)"},
      {"TMP_OKA_EMP_TPLANOTROCA_IO_TEMP", "(BDCODEMP, BDCHAVE, BDORDEM) values (7, 15, 1)"},
      {"TMP_OKA_EMP_TAJU220620_TEMP", "(BDCODEMP, BDCHAVE, BDCHAVELAN, BDSESSAO, BDVLRAJUPIS) values (7, 1, 15, 3, 1.5)"},
  };
  for (const auto& k : wCasos) {
    const std::string wConta = std::string("select count(*) from ") + k.Tabela;
    c1.ExecSQL(std::string("insert into ") + k.Tabela + " " + k.Insert);  // committed at once
    EXPECT_EQ(c1.ValorSQL(wConta).AsInteger(), 1) << k.Tabela;             // the rows survive the commit
    EXPECT_EQ(c2->ValorSQL(wConta).AsInteger(), 0) << k.Tabela;            // and stay with their connection
    c2->ExecSQL(std::string("insert into ") + k.Tabela + " " + k.Insert);
    c2->ExecSQL(std::string("delete from ") + k.Tabela);  // emptied whole by the other run
    EXPECT_EQ(c1.ValorSQL(wConta).AsInteger(), 1) << k.Tabela;
  }
}

}  // namespace SubstratoPlanosTrocaTest
}  // namespace escrita
