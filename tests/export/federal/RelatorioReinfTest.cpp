// The EFD-Reinf conference report over services saved through their managers, with their INSS
// deductions, the events and batches the event controller would have stored, and the returns the
// Reinf service sent, compressed as they are kept: the datasets' keys by model, the integrated and
// not-integrated views by event status, the totals by receipt, another company's rows absent, the
// rows read back from the returns (the greatest receipt, the without-movement row, revenue-code
// captions, an unreadable period reported while the rest is read), sports transfers, the CPRB
// worksheet rows, and a second run giving the same rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "export/federal/uOKA_EMP_TESPETACULODESPORTIVODBMGR.h"
#include "export/federal/uSQLRelReinf.h"
#include "platform/enlace/ZipBlob.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace RelatorioReinfTest_ {

using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosReinf : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosReinf() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosReinf() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

// One dataset row as "FIELD=value" texts of the fields asked for.
std::vector<std::string> Linhas(TClientDataSet* d, const std::vector<std::string>& prCampos) {
  std::vector<std::string> w;
  for (d->First(); !d->Eof(); d->Next()) {
    std::string l;
    for (const std::string& c : prCampos) l += (l.empty() ? "" : " ") + c + "=" + d->AsString(c);
    w.push_back(l);
  }
  return w;
}

constexpr const char cTotalizador[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/"
    "evt5011RetornoTotalizadorContribuinte/v2_01_02\"><evtTotalContrib id=\"ID1\"><ideEvento><perApur>%PER%</perApur>"
    "</ideEvento><infoRecEv><nrProtEntr>PROT-%REC%</nrProtEntr><nrRecArqBase>%REC%</nrRecArqBase></infoRecEv>"
    "<infoTotalContrib>%CORPO%</infoTotalContrib></evtTotalContrib></Reinf>";

class RelatorioReinf : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TDialogosReinf FDialogos;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FChave = 0;
  int FEvento = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  void Empresa(int prCod, int prMatriz, const std::string& prCNPJ) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF, BDCODCID, BDCODNATJUR) values (" +
         std::to_string(prCod) + ", 'Construtora Ômega " + std::to_string(prCod) + "', '" + prCNPJ + "', " +
         (prMatriz ? std::to_string(prMatriz) : std::string("null")) + ", 24, 4205407, '2062')");
  }
  void Terceiro(int prCod, const std::string& prNome, const std::string& prDoc) {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (" + std::to_string(prCod) + ", '" +
         prNome + "', '" + prDoc + "', 1058)");
  }
  // A service of kind prTipLan (1 taken, 0 provided) of prEmp, saved as the service screen saves it,
  // with its INSS deduction; answers its key.
  int Servico(int prEmp, int prTipLan, TDateTime prData, int prTerceiro, const char* prValor, const char* prINSS,
              const char* prMateriais = "0,00") {
    const int k = ++FChave;
    auto* H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVSER where 1 = 0");
    H->Append();
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", std::to_string(500 + k)},
                                      {"BDCODTER", prTerceiro}, {"BDDATAEMISSAO", prData}, {"BDDT_EXE_SERV", prData},
                                      {"BDREFLAN", a * 100 + m}, {"BDTIPLAN", prTipLan}, {"BDCONDPGTO", 0},
                                      {"BDCODSITNF", 0}, {"BDVALORNOTA", Currency::Parse(prValor)}})
      H->FieldByName(c).SetAsVariant(v);
    H->Post();
    auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSERITENS where 1 = 0");
    I->Append();
    for (const auto& [c, x] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", 1}, {"BDCODNAT", 1933000},
                                      {"BDVLRCONTAB", Currency::Parse(prValor)}})
      I->FieldByName(c).SetAsVariant(x);
    I->Post();
    Grava("OKA_EMP_TMOVSERDED", {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDRETINSS", Currency::Parse(prINSS)},
                                 {"BDVLRMATERIAIS", Currency::Parse(prMateriais)}, {"BDORDEMTAB6_TPSER", 1}});
    return k;
  }
  // An event of prEmp of kind prTipo and status prStatus in batch prLote, with its receipt and return.
  int Evento(int prEmp, int prTipo, int prStatus, int prRef, const std::string& prRecibo, int prLote = 1,
             const std::string& prXML = "") {
    const int e = ++FEvento;
    TCampos c{{"BDCODEMP", prEmp},    {"BDCODEVT", e},           {"BDCODLOTE", prLote},
              {"BDCODTIPO", prTipo},  {"BDCODSTATUS", prStatus}, {"BDCODAMB", 1},
              {"BDREFERENCIA", prRef}, {"BDRECIBO", prRecibo},    {"BDGERADO", EncodeDate(prRef / 100, prRef % 100, 28)}};
    if (!prXML.empty()) c.push_back({"BDXML", ZipBlob(prXML)});
    Grava("OKA_REINF_EVT", c);
    return e;
  }
  void Lote(int prEmp, int prLote, int prRef) {
    Grava("OKA_REINF_LOTE", {{"BDCODEMP", prEmp}, {"BDCODLOTE", prLote}, {"BDCODSTATUS", 3}, {"BDREFLOTE", prRef}});
  }
  void Liga(const char* prTabela, int prEmp, int prEvento, int prEmpMov, int prChave) {
    Grava(prTabela, {{"BDCODEMP", prEmp}, {"BDCODEVT", prEvento}, {"BDCODEMPMOV", prEmpMov}, {"BDCHAVE", prChave}});
  }
  // An outgoing entry of prEmp with its Funrural row, saved as the exit screen saves the header.
  int Saida(int prEmp, TDateTime prData, int prTerceiro, const char* prValor, const char* prFunrural,
            const char* prGilrat, const char* prSenar) {
    const int k = ++FChave;
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
    H->Append();
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", std::to_string(700 + k)},
                                      {"BDCODTER", prTerceiro}, {"BDDATAEMISSAO", prData}, {"BDREFLAN", a * 100 + m},
                                      {"BDCODSITNF", 0}, {"BDVALORNOTA", Currency::Parse(prValor)}})
      H->FieldByName(c).SetAsVariant(v);
    H->Post();
    Grava("OKA_EMP_TMOVSAIFUNRURAL", {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEMINDCOM", 1},
                                      {"BDVLRFUNRURAL", Currency::Parse(prFunrural)},
                                      {"BDVLRGILRAT", Currency::Parse(prGilrat)}, {"BDVLRSENAR", Currency::Parse(prSenar)}});
    return k;
  }
  static std::string Totalizador(const std::string& prPer, const std::string& prRecibo, const std::string& prCorpo) {
    std::string w = cTotalizador;
    for (auto [de, para] : {std::pair<std::string, std::string>{"%PER%", prPer}, {"%REC%", prRecibo}, {"%REC%", prRecibo},
                            {"%CORPO%", prCorpo}})
      w.replace(w.find(de), de.size(), para);
    return w;
  }
  void SetUp() override {
    Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4205407, 'Florianópolis', 24, "
         "4205407) matching (BDCODCID)");
    Empresa(70, 0, "11.222.333/0001-81");
    Empresa(71, 70, "11.222.333/0002-62");
    Empresa(80, 0, "11.444.777/0001-61");
    Terceiro(90, "Empreiteira D''Ávila Ltda.", "33.000.167/0001-01");
    Terceiro(91, "João Pedreiro", "529.982.247-25");
    Exec("update or insert into OKA_BASE_TTAB6_TIPOSER (BDORDEMTAB6_TPSER, BDCODTIPOSEREXP, BDDESCRICAO) values (1, "
         "'100000003', 'Limpeza, conservação ou zeladoria') matching (BDORDEMTAB6_TPSER)");
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  }
  // A report of the model, with the flags of prEventos, over the companies and months given.
  std::unique_ptr<TSQLRelReinf> Relatorio(TModeloRelatorioReinf prModelo, const std::vector<int>& prEmpresas,
                                          TDateTime prIni, TDateTime prFim, bool prLancNaoVinc = false) {
    auto r = std::make_unique<TSQLRelReinf>(FDono.get());
    r->SetModeloRelatorio(prModelo);
    r->Inicializa();
    r->SetAmbiente(1);
    r->SetTipoRelatorio(trTodos);
    r->SetImprimirR2010(true);
    r->SetImprimirR2020(true);
    r->SetImprimirR2030(true);
    r->SetImprimirR2040(true);
    r->SetImprimirR2060(true);
    r->SetImprimirLancNaoVinc(prLancNaoVinc);
    auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados(prEmpresas);
    r->Execute(wEmp, prIni, prFim);
    return r;
  }
};

TEST_F(RelatorioReinf, ChavesDosConjuntosDependemDoModelo) {
  struct TCaso {
    TModeloRelatorioReinf Modelo;
    const char* Ordem2010;
    const char* Indice2010;
    const char* Indice2020;
    bool Indice2030;
  } cCasos[] = {
      {tmrOficial, "BDCODEMP;BDREF", "BDCODEMP;BDREF;BDCODTER", "BDCODEMP;BDREF", false},
      {tmrAnalitico, "BDCODEMP;BDREF", "BDCODEMP;BDREF;BDCODEMPFIL;BDCODTER;BDINTEGRADO",
       "BDCODEMP;BDREF;BDCODEMPFIL;BDCODTER;BDINTEGRADO", true},
      {tmrModeloTarnel, "BDCODEMP;BDREF", "BDCODEMP;BDREF;BDCODEMPFIL;BDCODTER;BDINTEGRADO",
       "BDCODEMP;BDREF;BDCODEMPFIL;BDCODTER;BDINTEGRADO", false},
  };
  for (const TCaso& c : cCasos) {
    TSQLRelReinf r(FDono.get());
    r.SetModeloRelatorio(c.Modelo);
    r.Inicializa();
    EXPECT_EQ(r.DataSets().size(), 29u);
    EXPECT_EQ(r.DataSetR2010()->GetIndexFieldNames(), c.Ordem2010) << c.Modelo;
    ASSERT_NE(r.DataSetR2010()->IndexDef("IR2010"), nullptr);
    EXPECT_EQ(r.DataSetR2010()->IndexDef("iR2010")->Campos, c.Indice2010) << c.Modelo;
    EXPECT_TRUE(r.DataSetR2010()->IndexDef("iR2010")->SemCaixa);
    EXPECT_EQ(r.DataSetR2020()->IndexDef("iR2020")->Campos, c.Indice2020) << c.Modelo;
    EXPECT_EQ(r.DataSetR2030()->IndexDef("iR2030") != nullptr, c.Indice2030) << c.Modelo;
    EXPECT_EQ(r.DataSetR2040()->GetMasterFields(), "BDCODEMP;BDREF");
    EXPECT_EQ(r.DataSetR2040()->GetMasterSource(), r.DataSetR1000());
  }
}

TEST_F(RelatorioReinf, RotinasComuns) {
  for (auto [de, para] : {std::pair<const char*, const char*>{"561206", "5612-06"}, {"5952", "5952-"}, {"165701", "1657-01"}})
    EXPECT_EQ(TSQLRelReinf::GetCodReceitaFormatado(de), para);
  TSQLRelReinf r(FDono.get());
  r.Inicializa();
  r.AddRefR1000(0);
  r.AddRefR1000(-1);
  r.AddRefR1000(202305);
  r.AddRefR1000(202305);
  r.AddEmpR1000(70);
  r.AddEmpR1000(70);
  EXPECT_EQ(r.ListaRef(), std::vector<int>{202305});
  EXPECT_EQ(r.EmpresasR1000(), std::vector<int>{70});
  // Only the without-movement row: nothing to print.
  r.AddR9011SemMovimento(70, 202305, "P1", "R1");
  EXPECT_EQ(r.DataSetR9011SemMov()->RecordCount(), 1);
  EXPECT_FALSE(r.TemDados());
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Não há dados no ambiente de transmissão."});
  EXPECT_FALSE(r.SemMovimento(12));
  EXPECT_TRUE(r.SemMovimento(15));
}

TEST_F(RelatorioReinf, SemDadosORelatorioFicaVazio) {
  auto r = Relatorio(tmrModeloTarnel, {70}, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31), true);
  for (TClientDataSet* d : r->DataSets()) EXPECT_TRUE(d->IsEmpty()) << d->Name();
  EXPECT_TRUE(r->ListaRef().empty());
}

TEST_F(RelatorioReinf, ServicosTomadosIntegradosENaoIntegradosPorSituacaoDoEvento) {
  // Head office 70 and its branch 71; 80 is another company.
  const int a = Servico(71, 1, EncodeDate(2023, 5, 10), 90, "10.000,00", "1.100,00", "2.000,00");
  const int b = Servico(71, 1, EncodeDate(2023, 5, 12), 90, "5.000,00", "550,00");
  const int c = Servico(70, 1, EncodeDate(2023, 5, 15), 90, "3.000,00", "330,00");  // no link
  const int d = Servico(70, 1, EncodeDate(2023, 5, 16), 90, "2.000,00", "220,00");  // event in process (6)
  const int e = Servico(70, 1, EncodeDate(2023, 5, 17), 90, "1.500,00", "165,00");  // event failed (2)
  Servico(70, 1, EncodeDate(2023, 5, 18), 91, "1.200,00", "132,00");                // a CPF, no work: left out
  Servico(70, 1, EncodeDate(2023, 5, 19), 90, "1.000,00", "0,00");                  // no INSS withheld
  Servico(70, 0, EncodeDate(2023, 5, 20), 90, "4.000,00", "440,00");                // provided: R-2020
  const int x = Servico(80, 1, EncodeDate(2023, 5, 10), 90, "9.000,00", "990,00");
  Lote(70, 1, 202305);
  const int wOk = Evento(70, 3, 3, 202305, "1.2.0000000000000123");
  Liga("TOL_OKA_REINF_EVT_SER", 70, wOk, 71, a);
  Liga("TOL_OKA_REINF_EVT_SER", 70, wOk, 71, b);
  Liga("TOL_OKA_REINF_EVT_SER", 70, Evento(70, 3, 6, 202305, ""), 70, d);
  Liga("TOL_OKA_REINF_EVT_SER", 70, Evento(70, 3, 2, 202305, ""), 70, e);
  Lote(80, 1, 202305);
  Liga("TOL_OKA_REINF_EVT_SER", 80, Evento(80, 3, 3, 202305, "9.9.0000000000000999"), 80, x);

  const std::vector<std::string> cCampos{"BDCODEMP", "BDCODEMPFIL", "BDCHAVE", "BDREF", "BDINTEGRADO", "BDRECIBO",
                                         "BDRETINSS", "BDBASE", "BDMOVIMENTO"};
  std::vector<std::string> wAnterior;
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, {70}, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31), true);
    std::vector<std::string> w = Linhas(r->DataSetR2010(), cCampos);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + std::to_string(c) +
                         " BDREF=202305 BDINTEGRADO=Não BDRECIBO= BDRETINSS=330 BDBASE=3000 BDMOVIMENTO=Serviço",
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + std::to_string(e) +
                         " BDREF=202305 BDINTEGRADO=Não BDRECIBO= BDRETINSS=165 BDBASE=1500 BDMOVIMENTO=Serviço",
                     "BDCODEMP=70 BDCODEMPFIL=71 BDCHAVE=" + std::to_string(a) +
                         " BDREF=202305 BDINTEGRADO=Sim BDRECIBO=1.2.0000000000000123 BDRETINSS=1100 BDBASE=8000 "
                         "BDMOVIMENTO=Serviço",
                     "BDCODEMP=70 BDCODEMPFIL=71 BDCHAVE=" + std::to_string(b) +
                         " BDREF=202305 BDINTEGRADO=Sim BDRECIBO=1.2.0000000000000123 BDRETINSS=550 BDBASE=5000 "
                         "BDMOVIMENTO=Serviço"}));
    // Two documents under one receipt: one row with the sums.
    EXPECT_EQ(Linhas(r->DataSetR2010PorRecibo(), {"BDCODEMP", "BDCODEMPFIL", "BDCGCTER", "BDRECIBO", "BDRETINSS",
                                                   "BDVALORNOTA", "BDBASE"}),
              std::vector<std::string>{"BDCODEMP=70 BDCODEMPFIL=71 BDCGCTER=33.000.167/0001-01 "
                                       "BDRECIBO=1.2.0000000000000123 BDRETINSS=1650 BDVALORNOTA=15000 BDBASE=13000"});
    // Not linked: the services of 70 with INSS and no link.
    EXPECT_EQ(r->DataSetR2010LancNaoVinc()->RecordCount(), 2);
    // R-2020: the service provided, not integrated.
    EXPECT_EQ(Linhas(r->DataSetR2020(), {"BDCODEMP", "BDINTEGRADO", "BDRETINSS"}),
              std::vector<std::string>{"BDCODEMP=70 BDINTEGRADO=Não BDRETINSS=440"});
    // The taxpayer row of the company and month met.
    EXPECT_EQ(Linhas(r->DataSetR1000(), {"BDCODEMP", "BDREF", "BDREFERENCIA", "BDVINCEFR", "BDINDESCRITURACAO"}),
              std::vector<std::string>{"BDCODEMP=70 BDREF=202305 BDREFERENCIA=05/2023 BDVINCEFR=Não BDINDESCRITURACAO=Sim"});
    if (wVez == 1) EXPECT_EQ(w, wAnterior);
    wAnterior = w;
  }
  // The official model reads no document.
  auto o = Relatorio(tmrOficial, {70}, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31), true);
  EXPECT_TRUE(o->DataSetR2010()->IsEmpty());
  EXPECT_TRUE(o->DataSetR1000()->IsEmpty());
  Confere();
}

TEST_F(RelatorioReinf, LinhasDosRetornosGuardados) {
  Lote(70, 1, 202305);
  Lote(70, 2, 202305);
  Lote(80, 1, 202305);
  // Two totalizers of 70 in May: only the greater receipt is read.
  Evento(70, 15, 3, 202305, "1.1.0000000000000001", 1,
         Totalizador("2023-05", "1.1.0000000000000001", "<RComl><CRComl>121301</CRComl><vlrCRComl>9,99</vlrCRComl></RComl>"));
  Evento(70, 15, 3, 202305, "1.1.0000000000000002", 2,
         Totalizador("2023-05", "1.1.0000000000000002",
                     "<RTom><cnpjPrestador>33000167000101</cnpjPrestador><vlrTotalBaseRet>13000,00</vlrTotalBaseRet>"
                     "<infoCRTom><CRTom>116201</CRTom><vlrCRTom>1650,00</vlrCRTom></infoCRTom>"
                     "<infoCRTom><CRTom>116202</CRTom><vlrCRTom>0,50</vlrCRTom><vlrCRTomSusp>1,25</vlrCRTomSusp>"
                     "</infoCRTom></RTom>"
                     "<RComl><CRComl>165701</CRComl><vlrCRComl>1234,56</vlrCRComl></RComl>"));
  Evento(80, 15, 3, 202305, "8.8.0000000000000008", 1, Totalizador("2023-05", "8.8.0000000000000008", ""));
  // A sports show of 70.
  Evento(70, 12, 3, 202305, "3.0.0000000000000003", 1,
         "<Reinf><evtEspDesportivo><ideEvento><dtApuracao>2023-05-14</dtApuracao></ideEvento><ideContri><ideEstab>"
         "<receitaTotal><vlrReceitaTotal>50000,00</vlrReceitaTotal><vlrCP>2500,00</vlrCP></receitaTotal></ideEstab>"
         "</ideContri></evtEspDesportivo></Reinf>");
  // A company outside the selection.
  Empresa(81, 0, "60.746.948/0001-12");
  Lote(81, 1, 202305);
  Evento(81, 15, 3, 202305, "8.1.0000000000000081", 1,
         Totalizador("2023-05", "8.1.0000000000000081", "<RComl><CRComl>164601</CRComl><vlrCRComl>1,00</vlrCRComl></RComl>"));

  auto r = Relatorio(tmrOficial, {70, 80}, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31));
  EXPECT_EQ(Linhas(r->DataSetR2010(), {"BDCODEMP", "BDREF", "BDRECIBO", "BDCGCTER", "BDCODTER", "BDBASE", "BDRETINSS",
                                       "BDVLRSUSPENSO", "BDCODIGORECEITA", "BDPROTOCOLO"}),
            (std::vector<std::string>{
                "BDCODEMP=70 BDREF=202305 BDRECIBO=1.1.0000000000000002 BDCGCTER=33.000.167/0001-01 BDCODTER=90 "
                "BDBASE=13000 BDRETINSS=1650 BDVLRSUSPENSO=0 BDCODIGORECEITA=1162-01 BDPROTOCOLO=PROT-1.1.0000000000000002",
                "BDCODEMP=70 BDREF=202305 BDRECIBO=1.1.0000000000000002 BDCGCTER=33.000.167/0001-01 BDCODTER=90 "
                "BDBASE=13000 BDRETINSS=0,5 BDVLRSUSPENSO=1,25 BDCODIGORECEITA=1162-02 "
                "BDPROTOCOLO=PROT-1.1.0000000000000002"}));
  EXPECT_EQ(Linhas(r->DataSetR2050(), {"BDCODEMP", "BDDESCVALOR", "BDCODIGORECEITA", "BDVALORNOTA"}),
            std::vector<std::string>{"BDCODEMP=70 BDDESCVALOR=Funrural BDCODIGORECEITA=1657-01 BDVALORNOTA=1234,56"});
  // 80's empty totalizer was read after 70's rows: no without-movement row.
  EXPECT_TRUE(r->DataSetR9011SemMov()->IsEmpty());
  EXPECT_EQ(Linhas(r->DataSetR3010(), {"bdCODEMP", "bdREF", "bdDATA", "bdRECIBO", "bdVLRRECTOTAL", "bdVLRCONTRIB"}),
            std::vector<std::string>{"bdCODEMP=70 bdREF=202305 bdDATA=14/05/2023 bdRECIBO=3.0.0000000000000003 "
                                     "bdVLRRECTOTAL=50000 bdVLRCONTRIB=2500"});
  EXPECT_EQ(Linhas(r->DataSetR1000(), {"BDCODEMP", "BDREF", "BDRECIBO5011"}),
            (std::vector<std::string>{"BDCODEMP=70 BDREF=202305 BDRECIBO5011=8.8.0000000000000008",
                                      "BDCODEMP=80 BDREF=202305 BDRECIBO5011=8.8.0000000000000008"}));
  EXPECT_TRUE(r->RetornosIgnorados().empty());
}

TEST_F(RelatorioReinf, RetornoVazioDaSemMovimentoERetornoSemPeriodoEhRelatadoEOsOutrosLidos) {
  Lote(70, 1, 202305);
  Lote(80, 1, 202305);
  // 70's only totalizer has no item: one without-movement row.
  Evento(70, 15, 3, 202305, "7.0.0000000000000007", 1, Totalizador("", "7.0.0000000000000007", ""));
  Evento(80, 15, 3, 202305, "8.0.0000000000000008", 1, Totalizador("2023-05", "8.0.0000000000000008", ""));
  auto r = Relatorio(tmrOficial, {70, 80}, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31));
  // 70's period is empty: reported, and 80's return (after it) is still read.
  EXPECT_EQ(r->RetornosIgnorados(),
            std::vector<std::string>{"Retorno do evento R-9011 da empresa 70 (recibo 7.0.0000000000000007) sem período de "
                                     "apuração válido: não foi lido."});
  EXPECT_EQ(Linhas(r->DataSetR9011SemMov(), {"BDCODEMP", "BDREF", "BDRECIBO", "BDPROTOCOLO"}),
            std::vector<std::string>{"BDCODEMP=80 BDREF=202305 BDRECIBO=8.0.0000000000000008 "
                                     "BDPROTOCOLO=PROT-8.0.0000000000000008"});
}

TEST_F(RelatorioReinf, RepassesAssociacaoDesportivaECPRB) {
  Grava("OKA_EMP_TMOVASSDESP2030_40", {{"BDCODEMP", 70}, {"BDCHAVE", 1}, {"BDTIPOLAN", 0}, {"BDCODTER", 90},
                                       {"BDREFERENCIA", 202305}, {"BDTIPOREPASSE", 0}, {"BDDESCRICAO", "Camisa"},
                                       {"BDVLRBRUTO", Currency::Parse("25.000,00")}, {"BDVLRRET", Currency::Parse("1.250,00")}});
  Grava("OKA_EMP_TMOVASSDESP2030_40", {{"BDCODEMP", 71}, {"BDCHAVE", 2}, {"BDTIPOLAN", 1}, {"BDCODTER", 90},
                                       {"BDREFERENCIA", 202305}, {"BDTIPOREPASSE", 2},
                                       {"BDVLRBRUTO", Currency::Parse("1.000,00")}});
  Lote(70, 1, 202305);
  Liga("TOL_OKA_REINF_EVT_ASSDESP", 70, Evento(70, 5, 3, 202305, "2.0.0000000000000030"), 70, 1);
  // Block P worksheet of 70 for the Reinf, branch 71, activity 1: fields 1, 2, 4, 5 and 6 of quadro 5.
  Exec("insert into OKA_EMP_TBLOCOPGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDREINF, BDCODCONFBLOCOP) values (70, 1, "
       "202305, true, 1)");
  for (auto [campo, valor] : {std::pair<int, const char*>{1, "100000.00"}, {2, "10000.00"}, {4, "90000.00"},
                              {5, "4.5"}, {6, "4050.00"}, {7, "1.00"}})
    Exec("insert into OKA_EMP_TBLOCOPGER_FILIAL (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDORDENATVPREV, BDCODEMPFILIAL, "
         "BDCODQBLOCOP, BDNUMCAMPO, BDVALOR, BDCODCONFBLOCOP) values (70, 1, 202305, 1, 71, 5, " +
         std::to_string(campo) + ", " + valor + ", 1)");
  Exec("insert into OKA_EMP_TBLOCOPGER_FILIAL (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDORDENATVPREV, BDCODEMPFILIAL, "
       "BDCODQBLOCOP, BDNUMCAMPO, BDVALOR, BDCODCONFBLOCOP) values (70, 1, 202305, 1, 71, 4, 3, 777.00, 1)");
  const int wCprb = Evento(70, 8, 3, 202305, "6.0.0000000000000060");
  Grava("TOL_OKA_REINF_EVT_CPRB", {{"BDCODEMP", 70}, {"BDCODEVT", wCprb}, {"BDCODEMPMOV", 71}, {"BDCODPERIODO", 1},
                                   {"BDREFERENCIA", 202305}, {"BDCODCONFBLOCOP", 1}});

  auto r = Relatorio(tmrAnalitico, {70}, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31));
  EXPECT_EQ(Linhas(r->DataSetR2030(), {"BDCODEMP", "BDCODEMPFIL", "BDINTEGRADO", "BDTIPOREPASSE", "BDVLRBRUTO", "BDRECIBO"}),
            std::vector<std::string>{"BDCODEMP=70 BDCODEMPFIL=70 BDINTEGRADO=Sim BDTIPOREPASSE=1 – Patrocínio "
                                     "BDVLRBRUTO=25000 BDRECIBO=2.0.0000000000000030"});
  EXPECT_EQ(Linhas(r->DataSetR2040(), {"BDCODEMP", "BDCODEMPFIL", "BDINTEGRADO", "BDTIPOREPASSE"}),
            std::vector<std::string>{"BDCODEMP=70 BDCODEMPFIL=71 BDINTEGRADO=Não BDTIPOREPASSE=3 – Publicidade"});
  EXPECT_EQ(Linhas(r->DataSetR2060(), {"BDCODEMP", "BDCODEMPFIL", "BDREF", "BDVLR_RECBRUTA", "BDVLR_EXCLUSAO",
                                       "BDVLR_ADICAO", "BDVLR_BASE", "BDALIQ_CPRB", "BDVLR_CPRB", "BDINTEGRADO"}),
            std::vector<std::string>{"BDCODEMP=70 BDCODEMPFIL=71 BDREF=202305 BDVLR_RECBRUTA=100000 BDVLR_EXCLUSAO=10000 "
                                     "BDVLR_ADICAO= BDVLR_BASE=90000 BDALIQ_CPRB=4,5 BDVLR_CPRB=4050 BDINTEGRADO=Sim"});
  Confere();
}

TEST_F(RelatorioReinf, ProducaoRuralComercializadaSemValoresFicaDeFora) {
  // 70 commercializes rural production (eSocial classification 7).
  Exec("insert into HDWF_BASE_TEMPESOCIAL (BDCODEMP, BDREFEMP, BDCODCLATRI) values (70, 202301, 7)");
  Exec("update or insert into OKA_BASE_TTABINDCOMPJ (BDORDEMINDCOM, BDCODINDCOM, BDDESCRICAOINDCOM) values (1, '1', "
       "'Comercialização da produção por prod. rural PJ/agroindústria') matching (BDORDEMINDCOM)");
  const int a = Saida(70, EncodeDate(2023, 5, 5), 90, "20.000,00", "240,00", "20,00", "40,00");
  const int z = Saida(70, EncodeDate(2023, 5, 6), 90, "5.000,00", "0,00", "0,00", "0,00");
  const int n = Saida(70, EncodeDate(2023, 5, 7), 90, "3.000,00", "36,00", "3,00", "6,00");
  Lote(70, 1, 202305);
  const int e = Evento(70, 7, 3, 202305, "5.0.0000000000000050");
  Liga("TOL_OKA_REINF_EVT_SAI", 70, e, 70, a);
  Liga("TOL_OKA_REINF_EVT_SAI", 70, e, 70, z);
  auto q = std::make_unique<TSQLRelReinf>(FDono.get());
  q->SetModeloRelatorio(tmrAnalitico);
  q->Inicializa();
  q->SetAmbiente(1);
  q->SetImprimirR2050(true);
  q->SetImprimirLancNaoVinc(true);
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({70});
  q->Execute(wEmp, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31));
  std::vector<std::string> w = Linhas(q->DataSetR2050(), {"BDCODEMP", "BDCHAVE", "BDINTEGRADO", "BDRECIBO",
                                                          "BDDESCRICAOINDCOM", "BDVLRFUNRURAL"});
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{
                   "BDCODEMP=70 BDCHAVE=" + std::to_string(a) +
                       " BDINTEGRADO=Sim BDRECIBO=5.0.0000000000000050 BDDESCRICAOINDCOM=1 - Comercialização da "
                       "produção por prod. rural PJ/agroindústria BDVLRFUNRURAL=240",
                   "BDCODEMP=70 BDCHAVE=" + std::to_string(n) +
                       " BDINTEGRADO=Não BDRECIBO= BDDESCRICAOINDCOM=1 - Comercialização da produção por prod. rural "
                       "PJ/agroindústria BDVLRFUNRURAL=36"}));
  EXPECT_EQ(Linhas(q->DataSetR2050PorRecibo(), {"BDCODEMP", "BDRECIBO", "BDVALORNOTA"}),
            std::vector<std::string>{"BDCODEMP=70 BDRECIBO=5.0.0000000000000050 BDVALORNOTA=20000"});
  EXPECT_EQ(Linhas(q->DataSetR2050LancNaoVinc(), {"BDCHAVE"}),
            std::vector<std::string>{"BDCHAVE=" + std::to_string(n)});
  Confere();
}

TEST_F(RelatorioReinf, EspetaculosDesportivosComNomesCortados) {
  Exec("update or insert into OKA_BASE_TTIPOCOMPETICAO (BDCODCOMP, BDDESCRICAO) values (1, 'Campeonato Estadual') "
       "matching (BDCODCOMP)");
  for (auto [chave, emp, boletim] : {std::tuple<int, int, const char*>{1, 70, "B001"}, {2, 71, "B002"}})
    Grava("OKA_EMP_TESPETACULODESPORTIVO",
          {{"BDCODEMP", emp}, {"BDCHAVE", chave}, {"BDBOLETIM", boletim}, {"BDREFLAN", 202305},
           {"BDDATAEVENTO", EncodeDate(2023, 5, 14)}, {"BDCODCOMP", 1}, {"BDMANDANTE", 90}, {"BDVISITANTE", 91},
           {"BDVLRRECTOTAL", Currency::Parse("50.000,00")}, {"BDVLRCONTRIB", Currency::Parse("2.500,00")}});
  Grava("OKA_EMP_TESPETACULODESPRECEITAS", {{"BDCODEMP", 70}, {"BDCHAVE", 1}, {"BDVALOR", Currency::Parse("1.000,00")}});
  // Tickets typed on the show's screen: two kinds on the first show, one on the second; the third
  // company's show of the same key is not selected and must not add to either total.
  Grava("OKA_EMP_TESPETACULODESPORTIVO", {{"BDCODEMP", 80}, {"BDCHAVE", 1}, {"BDBOLETIM", "B003"}, {"BDREFLAN", 202305},
                                          {"BDDATAEVENTO", EncodeDate(2023, 5, 14)}, {"BDCODCOMP", 1}});
  auto* t = TOKA_EMP_TESPETACULODESPINGRESSOMGR::CreateMgr(FDono.get(), true);
  t->CommandText("select * from OKA_EMP_TESPETACULODESPINGRESSO where 1 = 0");
  for (auto [emp, chave, qtde, valor] :
       {std::tuple<int, int, int, const char*>{70, 1, 10000, "30,00"}, {70, 1, 2000, "30,75"}, {71, 2, 1234, "12,50"},
        {80, 1, 999, "10,00"}}) {
    t->Append();
    t->SetCODEMP(emp);
    t->SetCHAVE(chave);
    t->SetORDEM(TOKA_EMP_TESPETACULODESPINGRESSOMGR::GetOrdemServidor(emp, chave, 0));
    t->SetTPINGRESSO(1);
    t->SetDESCRICAO("Arquibancada");
    t->SetQTDEVENDA(qtde + 100);
    t->SetQTDEVENDIDOS(qtde);
    t->SetQTDEDEVOLVIDOS(0);
    t->SetVALOR(Currency::Parse(valor));
    t->SetVALORTOTAL(Currency::Parse(valor) * qtde);
    t->Post();
  }
  Lote(70, 1, 202305);
  const int e = Evento(70, 12, 3, 202305, "3.0.0000000000000003");
  Grava("TOL_OKA_REINF_EVT_ESPDESP", {{"BDCODEMP", 70}, {"BDCODEVT", e}, {"BDCODEMPESP", 70}, {"BDCHAVE", 1}});
  auto q = std::make_unique<TSQLRelReinf>(FDono.get());
  q->SetModeloRelatorio(tmrAnalitico);
  q->Inicializa();
  q->SetAmbiente(1);
  q->SetImprimirR3010(true);
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({70, 71});  // the shows of the companies selected
  q->Execute(wEmp, EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31));
  std::vector<std::string> w = Linhas(q->DataSetR3010(), {"bdCODEMP", "BDCODEMPFIL", "bdINTEGRADO", "bdRECIBO",
                                                          "bdNOMEMAN", "bdNOMEVIS", "bdVLROUTRECEITAS",
                                                          "bdVLRTOTALITENS"});
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{
                   "bdCODEMP=70 BDCODEMPFIL=70 bdINTEGRADO=Sim bdRECIBO=3.0.0000000000000003 "
                   "bdNOMEMAN=90 - Empreiteira  bdNOMEVIS=91 - João Pedreir bdVLROUTRECEITAS=1000 "
                   "bdVLRTOTALITENS=361500",
                   "bdCODEMP=70 BDCODEMPFIL=71 bdINTEGRADO=Não bdRECIBO= bdNOMEMAN=90 - Empreiteira  "
                   "bdNOMEVIS=91 - João Pedreir bdVLROUTRECEITAS= bdVLRTOTALITENS=15425"}));
  Confere();
}

}  // namespace RelatorioReinfTest_
}  // namespace escrita
