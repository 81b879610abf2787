// The R-4000 half of the EFD-Reinf conference report: the duplicate checks and the copy of a query,
// the monthly rows of the income statements, the payments to unidentified beneficiaries kept through
// their manager and listed as R-4040 by the status and environment of their events, the R-4080 rows
// of services provided, exits and other documents with IRRF withheld by the payer (by the entry's
// month and on the cash basis, with installments settled through their managers) and of the income
// statements, and the payments read back from accepted R-4010 and R-4020 events; each report run
// twice with the same rows, another company's rows absent, the books and documents left whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEMRETDBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "export/federal/uOKA_EMP_TBENEFNAOENCONTRADODBMGR.h"
#include "export/federal/uOKA_EMP_TMOVDECRENDDIRFDBMGR.h"
#include "export/federal/uSQLRelReinf.h"
#include "platform/enlace/ZipBlob.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace RelatorioReinfR4000Test_ {

using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosR4000 : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosR4000() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosR4000() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

// The rows of a dataset as "FIELD=value" texts of the fields asked for.
std::vector<std::string> LinhasR4000(TClientDataSet* d, const std::vector<std::string>& prCampos) {
  std::vector<std::string> w;
  for (d->First(); !d->Eof(); d->Next()) {
    std::string l;
    for (const std::string& c : prCampos) l += (l.empty() ? "" : " ") + c + "=" + d->AsString(c);
    w.push_back(l);
  }
  return w;
}

Currency M(const char* prTexto) { return Currency::Parse(prTexto); }

class RelatorioReinfR4000 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TDialogosR4000 FDialogos;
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
         std::to_string(prCod) + ", 'Transportes Sigma " + std::to_string(prCod) + "', '" + prCNPJ + "', " +
         (prMatriz ? std::to_string(prMatriz) : std::string("null")) + ", 24, 4205407, '2062')");
  }
  void SetUp() override {
    Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4205407, 'Florianópolis', 24, "
         "4205407) matching (BDCODCID)");
    Empresa(70, 0, "11.222.333/0001-81");
    Empresa(71, 70, "11.222.333/0002-62");
    Empresa(80, 0, "11.444.777/0001-61");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (90, 'Órgão Público Federal', "
         "'00.394.460/0058-87', 1058)");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (91, 'José Consultor', "
         "'529.982.247-25', 1058)");
    for (auto [c, d] : {std::pair<int, const char*>{1, "17001"}, {2, "17002"}, {3, "13002"}})
      Exec("update or insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC) values (" + std::to_string(c) +
           ", '" + d + "') matching (BDCODNATREND)");
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  }
  // An event of prEmp of kind prTipo and status prStatus (environment prAmb) in batch prLote.
  int Evento(int prEmp, int prTipo, int prStatus, int prRef, const std::string& prRecibo, int prAmb = 1,
             int prLote = 1, const std::string& prXML = "") {
    const int e = ++FEvento;
    TCampos c{{"BDCODEMP", prEmp},     {"BDCODEVT", e},           {"BDCODLOTE", prLote},
              {"BDCODTIPO", prTipo},   {"BDCODSTATUS", prStatus}, {"BDCODAMB", prAmb},
              {"BDREFERENCIA", prRef}, {"BDRECIBO", prRecibo},    {"BDGERADO", EncodeDate(prRef / 100, prRef % 100, 28)}};
    if (!prXML.empty()) c.push_back({"BDXML", ZipBlob(prXML)});
    Grava("OKA_REINF_EVT", c);
    return e;
  }
  void Liga(const char* prTabela, const char* prCampoEmp, int prEmp, int prEvento, int prEmpMov, int prChave) {
    Grava(prTabela, {{"BDCODEMP", prEmp}, {"BDCODEVT", prEvento}, {prCampoEmp, prEmpMov}, {"BDCHAVE", prChave}});
  }
  // A payment to an unidentified beneficiary, saved through its manager with a key of the server.
  int Beneficiario(int prEmp, TDateTime prData, int prNatureza, const char* prPago, const char* prIR,
                   int prProcesso = 0) {
    auto* B = TOKA_EMP_TBENEFNAOENCONTRADOMGR::CreateMgr(FDono.get(), true);
    B->CommandText("select * from OKA_EMP_TBENEFNAOENCONTRADO where 1 = 0");
    const int k = TOKA_EMP_TBENEFNAOENCONTRADOMGR::GetChaveServidor(prEmp, 1);
    B->Append();
    B->SetCODEMP(prEmp);
    B->SetCHAVE(k);
    B->SetDATAPAGTO(prData);
    B->SetCODNATREND(prNatureza);
    B->SetDATAESCCONT(Variant());
    B->SetVLRPAGTO(M(prPago));
    B->SetBASEIRRF(M(prPago));
    B->SetDALIQIRRF(M("35,00"));
    B->SetVLRIRRF(M(prIR));
    B->SetDESCCOMP("Pagamento a beneficiário não identificado");
    if (prProcesso) B->SetCODPROCESSO(prProcesso);
    B->Post();
    return k;
  }
  // A service provided (BDTIPLAN 0) of prEmp with its withholding row and one item per
  // (accounting value, IRRF, nature).
  int ServicoPrestado(int prEmp, TDateTime prData, const char* prValor,
                      const std::vector<std::tuple<const char*, const char*, int>>& prItens, int prCondPgto = 0,
                      int prTipLan = 0, int prTerceiro = 90, const TCampos& prRetencao = {}) {
    auto* H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVSER where 1 = 0");
    const int k = ++FChave + 100;
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    H->Append();
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", std::to_string(300 + k)},
                                      {"BDCODTER", prTerceiro}, {"BDDATAEMISSAO", prData}, {"BDDT_EXE_SERV", prData},
                                      {"BDREFLAN", a * 100 + m}, {"BDTIPLAN", prTipLan}, {"BDCONDPGTO", prCondPgto},
                                      {"BDCODSITNF", 0}, {"BDVALORNOTA", M(prValor)}})
      H->FieldByName(c).SetAsVariant(v);
    H->Post();
    auto* R = TRetencaoServicoMGR::CreateMgr(H, true);
    R->CommandText("select * from OKA_EMP_TMOVSERRET where 1 = 0");
    R->Append();
    R->FieldByName("BDCODEMP").SetAsInteger(prEmp);
    R->FieldByName("BDCHAVE").SetAsInteger(k);
    R->FieldByName("BDVLRIR").SetAsCurrency(M("0"));
    for (const auto& [c, v] : prRetencao) R->FieldByName(c).SetAsVariant(v);
    R->Post();
    auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSERITENS where 1 = 0");
    int o = 0;
    for (const auto& [wValor, wIR, wNat] : prItens) {
      I->Append();
      for (const auto& [c, x] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", ++o}, {"BDCODNAT", 5933000},
                                        {"BDVLRCONTAB", M(wValor)}, {"BDVLRIRSER", M(wIR)}, {"BDBCIRSER", M(wValor)},
                                        {"BDNATRENDIR", wNat}})
        I->FieldByName(c).SetAsVariant(x);
      I->Post();
    }
    return k;
  }
  // An exit of prEmp with its withholding row (IRRF prIR of nature prNat).
  int Saida(int prEmp, TDateTime prData, const char* prValor, const char* prIR, int prNat, int prCondPgto = 0) {
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
    const int k = ++FChave + 100;
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    H->Append();
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", std::to_string(700 + k)},
                                      {"BDCODTER", 90}, {"BDDATAEMISSAO", prData}, {"BDREFLAN", a * 100 + m},
                                      {"BDCONDPGTO", prCondPgto}, {"BDCODSITNF", 0}, {"BDVALORNOTA", M(prValor)}})
      H->FieldByName(c).SetAsVariant(v);
    H->Post();
    auto* R = TRetencaoSaidaMGR::CreateMgr(H, true);
    R->CommandText("select * from OKA_EMP_TMOVSAIRET where 1 = 0");
    R->Append();
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDVLRIR", M(prIR)}, {"BDNATRENDIRRF", prNat}})
      R->FieldByName(c).SetAsVariant(v);
    R->Post();
    return k;
  }
  // An incoming entry of prEmp from participant prTerceiro with its withholding row.
  int Entrada(int prEmp, TDateTime prData, const char* prValor, const char* prIR, int prNat, int prCondPgto,
              int prTerceiro) {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
    const int k = ++FChave + 100;
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    H->Append();
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", std::to_string(900 + k)},
                                      {"BDCODTER", prTerceiro}, {"BDDATAEMISSAO", prData}, {"BDDATAENTRADAENT", prData},
                                      {"BDREFLAN", a * 100 + m}, {"BDCONDPGTO", prCondPgto}, {"BDCODSITNF", 0},
                                      {"BDVALORNOTA", M(prValor)}})
      H->FieldByName(c).SetAsVariant(v);
    H->Post();
    auto* R = TRetencaoEntradaMGR::CreateMgr(H, true);
    R->CommandText("select * from OKA_EMP_TMOVENTRET where 1 = 0");
    R->Append();
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDVLRIR", M(prIR)}, {"BDNATRENDIRRF", prNat}})
      R->FieldByName(c).SetAsVariant(v);
    R->Post();
    return k;
  }
  // The installments (value, IRRF) of entry prChave of the family ('S' exit, 'E' incoming, 'V'
  // service), and its settlements of kind 1, through their managers.
  void Parcelas(int prEmp, int prChave, const std::vector<std::pair<const char*, const char*>>& prParcelas,
                char prFamilia = 'S') {
    TDAOFactory* P = prFamilia == 'S'   ? static_cast<TDAOFactory*>(TMovParSaiMGR::CreateMgr(FDono.get(), true))
                     : prFamilia == 'E' ? static_cast<TDAOFactory*>(TMovParEntMGR::CreateMgr(FDono.get(), true))
                                        : static_cast<TDAOFactory*>(TMovParSerMGR::CreateMgr(FDono.get(), true));
    P->CommandText(std::string("select * from ") + Tabela(prFamilia) + "PAR where 1 = 0");
    int o = 0;
    for (const auto& [v, ir] : prParcelas) {
      P->Append();
      ++o;
      for (const auto& [c, x] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDORDEMPAR", o},
                                        {"BDPARCELAPAR", o}, {"BDVALORPAR", M(v)}, {"BDVALORRETIRRF", M(ir)}})
        P->FieldByName(c).SetAsVariant(x);
      P->Post();
    }
  }
  static const char* Tabela(char prFamilia) {
    return prFamilia == 'S' ? "OKA_EMP_TMOVSAI" : prFamilia == 'E' ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSER";
  }
  void Baixa(int prEmp, int prChave, int prOrdem, TDateTime prData, const char* prValor, const char* prIR,
             char prFamilia = 'S', const TCampos& prPCC = {}) {
    TDAOFactory* G = prFamilia == 'S'   ? static_cast<TDAOFactory*>(TMovParPgtoSaiMGR::CreateMgr(FDono.get(), true))
                     : prFamilia == 'E' ? static_cast<TDAOFactory*>(TMovParPgtoEntMGR::CreateMgr(FDono.get(), true))
                                        : static_cast<TDAOFactory*>(TMovParPgtoSerMGR::CreateMgr(FDono.get(), true));
    G->CommandText(std::string("select * from ") + Tabela(prFamilia) + "PARPGTO where 1 = 0");
    G->Append();
    for (const auto& [c, x] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDORDEMPAR", prOrdem},
                                      {"BDCODPGTOPAR", 1}, {"BDCODTIPOBAIXA", 1}, {"BDDATAPGTOPAR", prData},
                                      {"BDVALORPGTOPAR", M(prValor)}, {"BDVALORRETIRRF", M(prIR)}})
      G->FieldByName(c).SetAsVariant(x);
    for (const auto& [c, x] : prPCC) G->FieldByName(c).SetAsVariant(x);
    G->Post();
  }
  // An income statement of prEmp for 2024 with the income and tax of the months given.
  int Dirf(int prEmp, const std::vector<std::tuple<int, const char*, const char*>>& prMeses, int prNat = 3) {
    auto* D = TOKA_EMP_TMOVDECRENDDIRFMGR::CreateMgr(FDono.get(), true);
    D->CommandText("select * from OKA_EMP_TMOVDECRENDDIRF where 1 = 0");
    const int k = TOKA_EMP_TMOVDECRENDDIRFMGR::GetChaveServidor(prEmp, 0, 1);
    D->Append();
    D->SetCODEMP(prEmp);
    D->SetCHAVE(k);
    D->SetANO(2024);
    D->SetCODTER(90);
    D->FieldByName("BDNATREND").SetAsInteger(prNat);
    for (const auto& [m, r, i] : prMeses) {
      D->SetREND(m, M(r));
      D->SetIMP(m, M(i));
    }
    D->Post();
    return k;
  }
  TEdit_Codigo_Search_KVT* Edit(const std::vector<int>& prEmpresas) {
    auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados(prEmpresas);
    return wEmp;
  }
  std::unique_ptr<TSQLRelReinf> Relatorio(TModeloRelatorioReinf prModelo, TTipoRelatorioReinf prTipo,
                                          const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim,
                                          bool p4010 = false, bool p4020 = false, bool p4040 = false,
                                          bool p4080 = false) {
    auto r = std::make_unique<TSQLRelReinf>(FDono.get());
    r->SetModeloRelatorio(prModelo);
    r->Inicializa();
    r->SetAmbiente(1);
    r->SetTipoRelatorio(prTipo);
    r->SetImprimirR4010(p4010);
    r->SetImprimirR4020(p4020);
    r->SetImprimirR4040(p4040);
    r->SetImprimirR4080(p4080);
    r->SetImprimirLancNaoVinc(true);
    r->Execute(Edit(prEmpresas), prIni, prFim);
    return r;
  }
  // Rows of a statement of the program's text.
  std::unique_ptr<TSQLMGR> Consulta(const TTextoSQL& prSQL) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(prSQL.Texto(), eaOpen);
    return q;
  }
};

const std::vector<std::string> cCampos4080{"BDCODEMP", "BDCHAVE",  "BDMOVIMENTO", "BDNATRENDIRRF",
                                           "BDVLRPIS", "BDVALORNOTA"};

TEST_F(RelatorioReinfR4000, CopiaEFiltrosDeRepetidos) {
  EXPECT_EQ(TSQLRelReinf::GetSqlEmpresasSelecionadas(), " IN (Select BDCODEMP FROM TMP_EMPRESAS_SELECT) ");
  TSQLRelReinf r(FDono.get());
  r.Inicializa();
  // An empty query: nothing copied, the lists unchanged.
  auto q = Consulta(TTextoSQL("select 70 as BDCODEMP, 202401 as BDREF from RDB$DATABASE where 1 = 0"));
  r.SetaCamposValidacao(q.get(), "4080");
  r.PreencherCDSAutomaticamente(r.DataSetR4080(), q.get());
  EXPECT_TRUE(r.DataSetR4080()->IsEmpty());
  EXPECT_TRUE(r.ListaRef().empty());
  EXPECT_TRUE(r.EmpresasR1000().empty());

  // "4080": three adjacent rows of one key keep the first; profit distributions in any case all stay;
  // BDREF 0 and -1 are copied, not listed.
  q = Consulta(TTextoSQL(
      "select 70 as BDCODEMP, 5 as BDCHAVE, cast('Serviço' as varchar(40)) as BDMOVIMENTO, 1 as BDNATRENDIRRF,"
      " 0 as BDREF, 100.00 as BDVALORNOTA from RDB$DATABASE union all"
      " select 70, 5, 'Serviço', 1, -1, 200.00 from RDB$DATABASE union all"
      " select 70, 5, 'Serviço', 1, 202403, 300.00 from RDB$DATABASE union all"
      " select 70, 5, 'Serviço', 2, 202403, 400.00 from RDB$DATABASE union all"
      " select 70, 6, 'Distribuição de Lucros', 43, 202403, 500.00 from RDB$DATABASE union all"
      " select 70, 6, 'DISTRIBUIÇÃO DE LUCROS', 43, 202403, 600.00 from RDB$DATABASE"));
  r.SetaCamposValidacao(q.get(), "4080");
  r.PreencherCDSAutomaticamente(r.DataSetR4080(), q.get());
  EXPECT_EQ(LinhasR4000(r.DataSetR4080(), {"BDREF", "BDNATRENDIRRF", "BDVALORNOTA"}),
            (std::vector<std::string>{"BDREF=0 BDNATRENDIRRF=1 BDVALORNOTA=100", "BDREF=202403 BDNATRENDIRRF=2 BDVALORNOTA=400",
                                      "BDREF=202403 BDNATRENDIRRF=43 BDVALORNOTA=500",
                                      "BDREF=202403 BDNATRENDIRRF=43 BDVALORNOTA=600"}));
  EXPECT_EQ(r.ListaRef(), std::vector<int>{202403});
  EXPECT_EQ(r.EmpresasR1000(), std::vector<int>{70});
  // The marks served that copy only: the same query copied again is copied whole.
  r.PreencherCDSAutomaticamente(r.DataSetR4080(), q.get());
  EXPECT_EQ(r.DataSetR4080()->RecordCount(), 4 + 6);

  // "4020": same long key and another IRRF nature: kept with PCC 0; the same nature: left out.
  q = Consulta(TTextoSQL(
      "select 70 as BDCODEMP, 5 as BDCHAVE, cast('Serviço' as varchar(40)) as BDMOVIMENTO, 1 as BDNATRENDIRRF,"
      " 4 as BDNATRENDPIS, 4 as BDNATRENDCOFINS, 4 as BDNATRENDCSLL, cast('2024-03-05' as date) as BDDATAEMISSAO,"
      " 15.00 as BDVLRPIS, 70.00 as BDVLRCOFINS, 25.00 as BDVLRCSOCIAL, 10.00 as BDVLRIR from RDB$DATABASE union all"
      " select 70, 5, 'Serviço', 2, 4, 4, 4, cast('2024-03-05' as date), 15.00, 70.00, 25.00, 20.00 from RDB$DATABASE"
      " union all select 70, 5, 'Serviço', 2, 4, 4, 4, cast('2024-03-05' as date), 15.00, 70.00, 25.00, 30.00"
      " from RDB$DATABASE union all"
      " select 70, 5, 'Serviço', 2, 4, 4, 4, cast('2024-03-06' as date), 15.00, 70.00, 25.00, 40.00 from RDB$DATABASE"));
  r.SetaCamposValidacao(q.get(), "4020");
  r.PreencherCDSAutomaticamente(r.DataSetR4020(), q.get());
  EXPECT_EQ(LinhasR4000(r.DataSetR4020(), {"BDNATRENDIRRF", "BDVLRIR", "BDVLRPIS", "BDVLRCOFINS", "BDVLRCSOCIAL"}),
            (std::vector<std::string>{"BDNATRENDIRRF=1 BDVLRIR=10 BDVLRPIS=15 BDVLRCOFINS=70 BDVLRCSOCIAL=25",
                                      "BDNATRENDIRRF=2 BDVLRIR=20 BDVLRPIS=0 BDVLRCOFINS=0 BDVLRCSOCIAL=0",
                                      "BDNATRENDIRRF=2 BDVLRIR=40 BDVLRPIS=15 BDVLRCOFINS=70 BDVLRCSOCIAL=25"}));

  // Rows of value 0 after a row of the same receipt all go, however many.
  q = Consulta(TTextoSQL(
      "select 70 as BDCODEMP, 202403 as BDREF, cast('R1' as varchar(100)) as BDRECIBO, 100.00 as BDVALORNOTA"
      " from RDB$DATABASE union all select 70, 202403, 'R1', 0 from RDB$DATABASE union all"
      " select 70, 202403, 'R1', 0 from RDB$DATABASE union all select 70, 202403, 'R2', 0 from RDB$DATABASE union all"
      " select 70, 202403, 'R2', 50 from RDB$DATABASE"));
  r.VerificaDupSoc(q.get());
  r.PreencherCDSAutomaticamente(r.DataSetR4010(), q.get());
  EXPECT_EQ(LinhasR4000(r.DataSetR4010(), {"BDRECIBO", "BDVALORNOTA"}),
            (std::vector<std::string>{"BDRECIBO=R1 BDVALORNOTA=100", "BDRECIBO=R2 BDVALORNOTA=0",
                                      "BDRECIBO=R2 BDVALORNOTA=50"}));
  // Only the without-movement row: nothing to print.
  TSQLRelReinf v(FDono.get());
  v.Inicializa();
  v.AddR9011SemMovimento(70, 202403, "P", "R");
  EXPECT_FALSE(v.TemDados());
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Não há dados no ambiente de transmissão."});
}

TEST_F(RelatorioReinfR4000, LinhasMensaisDaDirfNoUltimoDiaDoMes) {
  Dirf(70, {{2, "1.500,00", "22,50"}, {4, "2.000,00", "30,00"}});
  Dirf(80, {{2, "9.000,00", "135,00"}});
  struct TCaso {
    TDateTime Ini, Fim;
    std::vector<std::string> Linhas;
  } cCasos[] = {
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), {}},
      {EncodeDate(2024, 3, 1), EncodeDate(2024, 5, 31),
       {"BDREFLAN=202403 BDDATAEMISSAO=31/03/2024 BDVALORNOTA=0", "BDREFLAN=202404 BDDATAEMISSAO=30/04/2024 BDVALORNOTA=2000",
        "BDREFLAN=202405 BDDATAEMISSAO=31/05/2024 BDVALORNOTA=0"}},
  };
  for (const TCaso& c : cCasos) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, c.Ini, c.Fim);
    TTextoSQL w("select * from (");
    w << r->GetSQLDirfNaoIntegrado() << ") X order by X.BDREFLAN";
    auto q = Consulta(w);
    std::vector<std::string> wLinhas;
    for (q->First(); !q->Eof(); q->Next()) {
      EXPECT_EQ(q->FN("BDCODEMP").AsInteger(), 70);
      EXPECT_EQ(q->FN("BDNATREND").AsInteger(), 3);
      wLinhas.push_back("BDREFLAN=" + q->FN("BDREFLAN").AsString() + " BDDATAEMISSAO=" +
                        FormatDateTime("dd/mm/yyyy", q->FN("BDDATAEMISSAO").AsDateTime()) +
                        " BDVALORNOTA=" + q->FN("BDVALORNOTA").AsCurrency().ToString());
    }
    if (c.Linhas.empty()) {
      ASSERT_EQ(wLinhas.size(), 12u);
      EXPECT_EQ(wLinhas[0], "BDREFLAN=202401 BDDATAEMISSAO=31/01/2024 BDVALORNOTA=0");
      EXPECT_EQ(wLinhas[1], "BDREFLAN=202402 BDDATAEMISSAO=29/02/2024 BDVALORNOTA=1500");
      EXPECT_EQ(wLinhas[11], "BDREFLAN=202412 BDDATAEMISSAO=31/12/2024 BDVALORNOTA=0");
    } else {
      EXPECT_EQ(wLinhas, c.Linhas);
    }
  }
  Confere();
}

TEST_F(RelatorioReinfR4000, PagamentosABeneficiarioNaoIdentificado) {
  Exec("insert into TPROCESSO_JUDADM (BDCODEMP, BDCODPROCESSO, BDTIPOPROCESSO, BDNROPROCESSO) values (70, 1, 1, "
       "'50012345620244047200')");
  const int a = Beneficiario(70, EncodeDate(2024, 3, 1), 1, "10.000,00", "5.384,61");      // event 3: integrated
  const int b = Beneficiario(70, EncodeDate(2024, 4, 30), 2, "1.000,00", "538,46", 1);     // event 1: not integrated
  const int c = Beneficiario(70, EncodeDate(2024, 3, 15), 1, "2.000,00", "1.076,92");      // event 6: neither
  const int d = Beneficiario(70, EncodeDate(2024, 3, 20), 1, "3.000,00", "1.615,38");      // other environment
  const int e = Beneficiario(70, EncodeDate(2024, 5, 2), 1, "4.000,00", "2.153,84");       // paid after the period
  const int f = Beneficiario(80, EncodeDate(2024, 3, 5), 1, "5.000,00", "2.692,30");       // another company
  const int g = Beneficiario(70, EncodeDate(2024, 3, 8), 1, "6.000,00", "3.230,76");       // linked to no event
  (void)g;
  EXPECT_EQ(b, a + 1);
  Liga("TOL_OKA_REINF_EVT_BENEF", "BDCODEMPBENEF", 70, Evento(70, 23, 3, 202403, "1-23-0001"), 70, a);
  Liga("TOL_OKA_REINF_EVT_BENEF", "BDCODEMPBENEF", 70, Evento(70, 23, 1, 202404, ""), 70, b);
  Liga("TOL_OKA_REINF_EVT_BENEF", "BDCODEMPBENEF", 70, Evento(70, 23, 6, 202403, ""), 70, c);
  Liga("TOL_OKA_REINF_EVT_BENEF", "BDCODEMPBENEF", 70, Evento(70, 23, 3, 202403, "2-23-0002", 2), 70, d);
  Liga("TOL_OKA_REINF_EVT_BENEF", "BDCODEMPBENEF", 70, Evento(70, 23, 1, 202403, ""), 70, e);
  Liga("TOL_OKA_REINF_EVT_BENEF", "BDCODEMPBENEF", 80, Evento(80, 23, 3, 202403, "1-23-0009"), 80, f);
  const std::vector<std::string> cCampos{"BDCODEMP", "BDREF",       "BDCHAVE",       "BDINTEGRADO",
                                         "BDRECIBO", "BDVLRPAGTO",  "BDALIQIRRF",    "BDCODNATRENDDESC",
                                         "BDNOMEMP", "BDNROPROCESSO"};
  std::vector<std::string> wPrimeira;
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), false, false, true);
    const std::vector<std::string> w = LinhasR4000(r->DataSetR4040(), cCampos);
    const std::string k = std::to_string(a), kb = std::to_string(b);
    EXPECT_EQ(w, (std::vector<std::string>{
                     "BDCODEMP=70 BDREF=202403 BDCHAVE=" + k + " BDINTEGRADO=Sim BDRECIBO=1-23-0001 BDVLRPAGTO=10000 "
                     "BDALIQIRRF=35 BDCODNATRENDDESC=17001 BDNOMEMP=70 - Transportes Sigma 70 BDNROPROCESSO=",
                     "BDCODEMP=70 BDREF=202404 BDCHAVE=" + kb + " BDINTEGRADO=Não BDRECIBO= BDVLRPAGTO=1000 "
                     "BDALIQIRRF=35 BDCODNATRENDDESC=17002 BDNOMEMP=70 - Transportes Sigma 70 "
                     "BDNROPROCESSO=50012345620244047200"}));
    if (wVez == 0) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
    EXPECT_EQ(r->EmpresasR1000(), std::vector<int>{70});
  }
  // Only the not-integrated part; the official model reads no document.
  auto n = Relatorio(tmrAnalitico, trNaoIntegrado, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), false, false,
                     true);
  EXPECT_EQ(LinhasR4000(n->DataSetR4040(), {"BDCHAVE"}), std::vector<std::string>{"BDCHAVE=" + std::to_string(b)});
  auto o = Relatorio(tmrOficial, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), false, false, true);
  EXPECT_TRUE(o->DataSetR4040()->IsEmpty());

  // The manager's consultation: the caption and an empty process number without a process; a payment
  // of a nature unknown to the table is not listed; the bookkeeping date stays null.
  Exec("insert into OKA_EMP_TBENEFNAOENCONTRADO (BDCODEMP, BDCHAVE, BDDATAPAGTO, BDCODNATREND) values (70, 9999, "
       "'2024-03-01', 77)");
  auto* B = TOKA_EMP_TBENEFNAOENCONTRADOMGR::CreateMgr(FDono.get(), false);
  B->PreencheConsulta();
  int wLinhas70 = 0;
  for (B->First(); !B->Eof(); B->Next()) {
    EXPECT_NE(B->GetCHAVE(), 9999);
    EXPECT_EQ(B->FN("BDDESCPROCESSO").AsString(), "Não retenção de tributos - IRRF");
    EXPECT_EQ(B->FN("BDNROPROCESSO").AsString(), B->GetCHAVE() == b ? "50012345620244047200" : "");
    EXPECT_EQ(B->GetDATAESCCONT(), TDateTime());
    wLinhas70 += B->GetCODEMP() == 70 ? 1 : 0;
  }
  EXPECT_EQ(wLinhas70, 6);
  Confere();
}

TEST_F(RelatorioReinfR4000, RetencoesDoIRRFSofridasR4080) {
  // Service provided by branch 71 with two items of nature 3 and one of nature 1; an exit of 70; an
  // other document of 70; an income statement of 70; 80's exit under its own event.
  const int s = ServicoPrestado(71, EncodeDate(2024, 3, 5), "3.000,00",
                                {{"1.000,00", "15,00", 3}, {"1.000,00", "15,00", 3}, {"1.000,00", "15,00", 1}});
  const int x = Saida(70, EncodeDate(2024, 3, 12), "12.345,67", "185,19", 3);
  const int y = Saida(70, EncodeDate(2024, 3, 20), "2.000,00", "30,00", 3);  // event not accepted
  const int o = Dirf(70, {{3, "1.500,00", "22,50"}, {4, "2.500,00", "37,50"}});
  const int z = Saida(80, EncodeDate(2024, 3, 12), "7.000,00", "105,00", 3);
  auto* F = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
  F->CommandText("select * from OKA_EMP_TMOVDEMAISDOC_F100 where 1 = 0");
  const int dd = ++FChave + 100;
  F->Append();
  for (const auto& [c, v] : TCampos{{"BDCODEMP", 70}, {"BDCHAVE", dd}, {"BDNUMDOC", "CT-88"}, {"BDCODTER", 90},
                                    {"BDDT_OPER", EncodeDate(2024, 3, 25)}, {"BDREFLAN", 202403}, {"BDIND_OPER", 2},
                                    {"BDVL_OPER", M("4.000,00")}})
    F->FieldByName(c).SetAsVariant(v);
  F->Post();
  auto* DR = TOKA_EMP_TMOVDEMRETMGR::CreateMgr(F, true);
  DR->CommandText("select * from OKA_EMP_TMOVDEMRET where 1 = 0");
  DR->Append();
  for (const auto& [c, v] : TCampos{{"BDCODEMP", 70}, {"BDCHAVE", dd}, {"BDVLRIR", M("60,00")}, {"BDNATRENDIRRF", 1}})
    DR->FieldByName(c).SetAsVariant(v);
  DR->Post();

  const int e = Evento(70, 19, 3, 202403, "1-19-0001");
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 70, e, 71, s);
  Liga("TOL_OKA_REINF_EVT_SAI", "BDCODEMPMOV", 70, e, 70, x);
  Liga("TOL_OKA_REINF_EVT_DIRF", "BDCODEMPMOV", 70, e, 70, o);
  Liga("TOL_OKA_REINF_EVT_SAI", "BDCODEMPMOV", 70, Evento(70, 19, 2, 202403, ""), 70, y);
  Liga("TOL_OKA_REINF_EVT_DEMAISDOC", "BDCODEMPMOV", 70, Evento(70, 19, 1, 202403, ""), 70, dd);
  Liga("TOL_OKA_REINF_EVT_SAI", "BDCODEMPMOV", 80, Evento(80, 19, 3, 202403, "1-19-0009"), 80, z);
  // Exits whose events were excluded (6) or replaced (8): in neither part.
  for (int wStatus : {6, 8})
    Liga("TOL_OKA_REINF_EVT_SAI", "BDCODEMPMOV", 70, Evento(70, 19, wStatus, 202403, ""), 70,
         Saida(70, EncodeDate(2024, 3, 22), "1.500,00", "22,50", 3));

  const std::vector<std::string> cCampos{"BDCODEMP", "BDCODEMPFIL", "BDCHAVE",  "BDMOVIMENTO", "BDNATRENDIRRF",
                                         "BDDescRendIRRF", "BDVLRIR", "BDVALORNOTA", "BDINTEGRADO", "BDRECIBO",
                                         "BDREF", "BDCGCTER"};
  std::vector<std::string> wPrimeira;
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), false, false,
                       false, true);
    std::vector<std::string> w = LinhasR4000(r->DataSetR4080(), cCampos);
    const std::string wS = std::to_string(s), wX = std::to_string(x), wY = std::to_string(y),
                      wO = std::to_string(o), wD = std::to_string(dd);
    const std::string cTer = " BDCGCTER=00.394.460/0058-87";
    // Integrated, by company, participant, own company, key, movement and nature: the statement of
    // 70 (of its months only March stays after the repeat check), the exit of 70, the service of
    // branch 71 with its nature-1 item and one row for its two items of nature 3; then the
    // not-integrated exit and other document, under their dates' months. 80's exit is absent.
    EXPECT_EQ(w, (std::vector<std::string>{
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + wO + " BDMOVIMENTO=Rendimento - Dirf BDNATRENDIRRF=3 "
                     "BDDescRendIRRF=13002 BDVLRIR=22,5 BDVALORNOTA=1500 BDINTEGRADO=Sim BDRECIBO=1-19-0001 BDREF=202403" + cTer,
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + wX + " BDMOVIMENTO=Saida BDNATRENDIRRF=3 "
                     "BDDescRendIRRF=13002 BDVLRIR=185,19 BDVALORNOTA=12345,67 BDINTEGRADO=Sim BDRECIBO=1-19-0001 "
                     "BDREF=202403" + cTer,
                     "BDCODEMP=70 BDCODEMPFIL=71 BDCHAVE=" + wS + " BDMOVIMENTO=Serviço BDNATRENDIRRF=1 "
                     "BDDescRendIRRF=17001 BDVLRIR=15 BDVALORNOTA=3000 BDINTEGRADO=Sim BDRECIBO=1-19-0001 BDREF=202403" + cTer,
                     "BDCODEMP=70 BDCODEMPFIL=71 BDCHAVE=" + wS + " BDMOVIMENTO=Serviço BDNATRENDIRRF=3 "
                     "BDDescRendIRRF=13002 BDVLRIR=15 BDVALORNOTA=3000 BDINTEGRADO=Sim BDRECIBO=1-19-0001 BDREF=202403" + cTer,
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + wY + " BDMOVIMENTO=Saida BDNATRENDIRRF=3 "
                     "BDDescRendIRRF=13002 BDVLRIR=30 BDVALORNOTA=2000 BDINTEGRADO=Não BDRECIBO= BDREF=202403" + cTer,
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + wD + " BDMOVIMENTO=Demais Documentos BDNATRENDIRRF=1 "
                     "BDDescRendIRRF=17001 BDVLRIR=60 BDVALORNOTA=4000 BDINTEGRADO=Não BDRECIBO= BDREF=202403" + cTer}))
        << "vez " << wVez;
    if (wVez == 0) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
  }
  EXPECT_EQ(TVerificaoDataServico::GetSQLCampoDataServico("MOV").substr(0, 12), "IIF(MOV.BDTI");
  Confere();
}

TEST_F(RelatorioReinfR4000, R4080NoRegimeDeCaixa) {
  // The first selected company assesses IRRF on the cash basis from 2024-01.
  Grava("OKA_BASE_TEMPPARGER", {{"BDCODEMP", 70}, {"BDREFEMP", 202401}, {"BDTIPOAPURACAORETIR", 1}});
  // Exit in two installments, one settled in March: one row of 3000 / 5000 × 10000 / 2; another
  // exit whose installment is worth 0 gives a row of value 0 and the report ends.
  const int x = Saida(70, EncodeDate(2024, 2, 20), "10.000,00", "150,00", 3, 1);
  Parcelas(70, x, {{"5.000,00", "75,00"}, {"5.000,00", "75,00"}});
  Baixa(70, x, 1, EncodeDate(2024, 3, 15), "3.000,00", "45,00");
  const int y = Saida(70, EncodeDate(2024, 3, 2), "1.000,00", "15,00", 1, 1);
  Parcelas(70, y, {{"0,00", "15,00"}});
  Baixa(70, y, 1, EncodeDate(2024, 3, 18), "1.000,00", "15,00");
  const int e = Evento(70, 19, 3, 202403, "1-19-0003");
  Liga("TOL_OKA_REINF_EVT_SAI", "BDCODEMPMOV", 70, e, 70, x);
  Liga("TOL_OKA_REINF_EVT_SAI", "BDCODEMPMOV", 70, e, 70, y);
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trIntegrado, {70, 80}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), false,
                       false, false, true);
    EXPECT_EQ(LinhasR4000(r->DataSetR4080(), {"BDCHAVE", "BDDATAEMISSAO", "BDVALORNOTA", "BDVLRIR"}),
              (std::vector<std::string>{
                  "BDCHAVE=" + std::to_string(x) + " BDDATAEMISSAO=15/03/2024 BDVALORNOTA=3000 BDVLRIR=45",
                  "BDCHAVE=" + std::to_string(y) + " BDDATAEMISSAO=18/03/2024 BDVALORNOTA=0 BDVLRIR=15"}));
  }
  Confere();
}

constexpr const char cR4010[] =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evt4010PagtoBeneficiarioPF/v2_01_02\"><evtRetPF id=\"ID1\">"
    "<ideEvento><perApur>2024-03</perApur></ideEvento><ideEstab><ideBenef>%BENEF%"
    "<idePgto><natRend>12001</natRend><infoPgto><dtFG>2024-03-10</dtFG><vlrRendBruto>5000,00</vlrRendBruto>"
    "<vlrRendTrib>5000,00</vlrRendTrib><vlrIR>1234,56</vlrIR></infoPgto><infoPgto><dtFG>2024-03-20</dtFG>"
    "<vlrRendBruto>100,00</vlrRendBruto><vlrIR>abc</vlrIR></infoPgto></idePgto>"
    "<idePgto><natRend>13002</natRend><infoPgto><dtFG>2024-03-25</dtFG><vlrRendBruto>2000,00</vlrRendBruto>"
    "</infoPgto></idePgto><ideOpSaude><nrInsc>12345678000190</nrInsc><vlrSaude>300,50</vlrSaude></ideOpSaude>"
    "</ideBenef></ideEstab></evtRetPF></Reinf>";

TEST_F(RelatorioReinfR4000, PagamentosLidosDosEventosR4010ER4020PorRecibo) {
  Grava("OKA_REINF_LOTE", {{"BDCODEMP", 70}, {"BDCODLOTE", 1}, {"BDCODSTATUS", 3}, {"BDREFLOTE", 202403}});
  Grava("OKA_REINF_LOTE", {{"BDCODEMP", 80}, {"BDCODLOTE", 1}, {"BDCODSTATUS", 3}, {"BDREFLOTE", 202403}});
  auto Com = [](const std::string& prBenef) {
    std::string w = cR4010;
    w.replace(w.find("%BENEF%"), 7, prBenef);
    return w;
  };
  Evento(70, 17, 3, 202403, "1-17-0002", 1, 1, Com("<cpfBenef>52998224725</cpfBenef>"));
  Evento(70, 17, 3, 202403, "1-17-0001", 1, 1, Com("<nmBenef>Maria Sem Documento</nmBenef>"));
  // No payment group: no record, not even the operator's.
  Evento(70, 17, 3, 202403, "1-17-0003", 1, 1,
         "<Reinf><evtRetPF><ideEvento><perApur>2024-03</perApur></ideEvento><ideEstab><ideBenef><cpfBenef>"
         "11144477735</cpfBenef><ideOpSaude><nrInsc>1</nrInsc><vlrSaude>1,00</vlrSaude></ideOpSaude></ideBenef>"
         "</ideEstab></evtRetPF></Reinf>");
  Evento(70, 17, 1, 202403, "", 1, 1, Com("<cpfBenef>52998224725</cpfBenef>"));  // not accepted
  Evento(80, 17, 3, 202403, "1-17-0009", 1, 1, Com("<cpfBenef>52998224725</cpfBenef>"));
  Evento(70, 18, 3, 202403, "1-18-0001", 1, 1,
         "<Reinf><evtRetPJ><ideEvento><perApur>2024-03</perApur></ideEvento><ideEstab><ideBenef><cnpjBenef>"
         "00394460005887</cnpjBenef><idePgto><natRend>17001</natRend><infoPgto><dtFG>2024-03-11</dtFG>"
         "<vlrBruto>10000,00</vlrBruto><retencoes><vlrBaseIR>10000,00</vlrBaseIR><vlrIR>150,00</vlrIR>"
         "<vlrBaseAgreg>10000,00</vlrBaseAgreg><vlrAgreg>465,00</vlrAgreg></retencoes></infoPgto></idePgto>"
         "</ideBenef></ideEstab></evtRetPJ></Reinf>");
  std::vector<std::string> wPrimeira;
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrModeloTarnel, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), true, true);
    const std::vector<std::string> w =
        LinhasR4000(r->DataSetR4010PorRecibo(), {"BDCODEMP", "BDREF", "BDRECIBO", "BDCGCTER", "BDDESCRENDIRRF",
                                                 "BDDATAFATOGERADOR", "BDVALORRENDBRUTO", "BDVALORIR", "BDIDEOPESAUDE",
                                                 "BDVALORCONVENIO", "BDINTEGRADO", "BDDATAGERACAO"});
    const std::string p1 = "BDCODEMP=70 BDREF=202403 BDRECIBO=1-17-0001 BDCGCTER=Maria Sem Documento ";
    const std::string p2 = "BDCODEMP=70 BDREF=202403 BDRECIBO=1-17-0002 BDCGCTER=529.982.247-25 ";
    const std::string g = " BDINTEGRADO=Sim BDDATAGERACAO=28/03/2024";
    std::vector<std::string> wEsperado;
    for (const std::string& p : {p2, p1}) {
      wEsperado.push_back(p + "BDDESCRENDIRRF=12001 BDDATAFATOGERADOR=2024-03-10 BDVALORRENDBRUTO=5000 BDVALORIR=1234,56 "
                              "BDIDEOPESAUDE= BDVALORCONVENIO=" + g);
      wEsperado.push_back(p + "BDDESCRENDIRRF=12001 BDDATAFATOGERADOR=2024-03-20 BDVALORRENDBRUTO=100 BDVALORIR=0 "
                              "BDIDEOPESAUDE= BDVALORCONVENIO=" + g);
      wEsperado.push_back(p + "BDDESCRENDIRRF=12001 BDDATAFATOGERADOR= BDVALORRENDBRUTO= BDVALORIR= "
                              "BDIDEOPESAUDE=12345678000190 BDVALORCONVENIO=300,5" + g);
      wEsperado.push_back(p + "BDDESCRENDIRRF=13002 BDDATAFATOGERADOR=2024-03-25 BDVALORRENDBRUTO=2000 BDVALORIR=0 "
                              "BDIDEOPESAUDE= BDVALORCONVENIO=" + g);
      wEsperado.push_back(p + "BDDESCRENDIRRF=13002 BDDATAFATOGERADOR= BDVALORRENDBRUTO= BDVALORIR= "
                              "BDIDEOPESAUDE=12345678000190 BDVALORCONVENIO=300,5" + g);
    }
    EXPECT_EQ(w, wEsperado);
    if (wVez == 0) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
    EXPECT_EQ(LinhasR4000(r->DataSetR4020PorRecibo(), {"BDRECIBO", "BDCGCTER", "BDDESCRENDIMENTO", "BDVALORRENDBRUTO",
                                                       "BDVALORBASEIR", "BDVALORIR", "BDVALORBASEAGREG", "BDVALORAGREG"}),
              std::vector<std::string>{"BDRECIBO=1-18-0001 BDCGCTER=00.394.460/0058-87 BDDESCRENDIMENTO=17001 "
                                       "BDVALORRENDBRUTO=10000 BDVALORBASEIR=10000 BDVALORIR=150 "
                                       "BDVALORBASEAGREG=10000 BDVALORAGREG=465"});
    EXPECT_EQ(r->EmpresasR1000(), std::vector<int>{70});
  }
  // The analytical model reads no event.
  auto a = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), true, true);
  EXPECT_TRUE(a->DataSetR4010PorRecibo()->IsEmpty());
  Confere();
}


const std::vector<std::string> cCampos4010{"BDCODEMP", "BDCODEMPFIL", "BDCHAVE",     "BDMOVIMENTO", "BDDATAEMISSAO",
                                           "BDVALORNOTA", "BDVLRIR",   "BDINTEGRADO", "BDRECIBO",    "BDREF"};

TEST_F(RelatorioReinfR4000, R4010PorCompetencia) {
  // Accrual basis. A service taken from an individual by branch 71 (one item of nature 1) and an
  // incoming entry of 70, both under an accepted event; a service of February linked to the March
  // event (outside the period: absent); a not-accepted event's incoming entry; an entry of an
  // individual linked to no event; 80's service under its own accepted event.
  const int s = ServicoPrestado(71, EncodeDate(2024, 3, 4), "5.000,00", {{"5.000,00", "75,00", 1}}, 0, 1, 91);
  const int f = ServicoPrestado(70, EncodeDate(2024, 2, 26), "1.000,00", {{"1.000,00", "15,00", 1}}, 0, 1, 91);
  const int en = Entrada(70, EncodeDate(2024, 3, 9), "3.000,00", "45,00", 1, 0, 91);
  const int nao = Entrada(70, EncodeDate(2024, 3, 19), "2.000,00", "30,00", 1, 0, 91);
  const int livre = Entrada(70, EncodeDate(2024, 3, 21), "1.500,00", "22,50", 1, 0, 91);
  const int z = ServicoPrestado(80, EncodeDate(2024, 3, 4), "8.000,00", {{"8.000,00", "120,00", 1}}, 0, 1, 91);
  const int e = Evento(70, 17, 3, 202403, "1-17-0100");
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 70, e, 71, s);
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 70, e, 70, f);
  Liga("TOL_OKA_REINF_EVT_ENT", "BDCODEMPMOV", 70, e, 70, en);
  Liga("TOL_OKA_REINF_EVT_ENT", "BDCODEMPMOV", 70, Evento(70, 17, 2, 202403, ""), 70, nao);
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 80, Evento(80, 17, 3, 202403, "1-17-0900"), 80, z);
  std::vector<std::string> wPrimeira;
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), true);
    const std::vector<std::string> w = LinhasR4000(r->DataSetR4010(), cCampos4010);
    const std::string k = std::to_string(s), ke = std::to_string(en), kn = std::to_string(nao);
    EXPECT_EQ(w, (std::vector<std::string>{
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + ke + " BDMOVIMENTO=Entrada BDDATAEMISSAO=09/03/2024 "
                     "BDVALORNOTA=3000 BDVLRIR=45 BDINTEGRADO=Sim BDRECIBO=1-17-0100 BDREF=202403",
                     "BDCODEMP=70 BDCODEMPFIL=71 BDCHAVE=" + k + " BDMOVIMENTO=Serviço BDDATAEMISSAO=04/03/2024 "
                     "BDVALORNOTA=5000 BDVLRIR=75 BDINTEGRADO=Sim BDRECIBO=1-17-0100 BDREF=202403",
                     "BDCODEMP=70 BDCODEMPFIL=70 BDCHAVE=" + kn + " BDMOVIMENTO=Entrada BDDATAEMISSAO=19/03/2024 "
                     "BDVALORNOTA=2000 BDVLRIR=30 BDINTEGRADO=Não BDRECIBO= BDREF=202403"}))
        << "vez " << wVez;
    if (wVez == 0) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
    EXPECT_EQ(LinhasR4000(r->DataSetR4010(), {"BDNOMETER", "BDCGCTER", "BDDescRendIRRF"})[0],
              "BDNOMETER=91 - José Consultor BDCGCTER=529.982.247-25 BDDescRendIRRF=17001");
    // The entries linked to no event.
    EXPECT_EQ(LinhasR4000(r->DataSetR4010LancNaoVinc(), {"BDCODEMP", "BDCHAVE", "BDMOVIMENTO", "BDDATANOTA",
                                                         "BDVLRRENDTRIB", "BDVLRIRRF"}),
              std::vector<std::string>{"BDCODEMP=70 BDCHAVE=" + std::to_string(livre) +
                                       " BDMOVIMENTO=Entrada BDDATANOTA=21/03/2024 BDVLRRENDTRIB=1500 BDVLRIRRF=22,5"});
  }
  Confere();
}

TEST_F(RelatorioReinfR4000, R4010PorPagamento) {
  // The company takes IRRF on what it pays on the cash basis.
  Grava("OKA_BASE_TEMPPARGER", {{"BDCODEMP", 70}, {"BDREFEMP", 202401}, {"BDTIPOAPURACAORETIRTOM", 1}});
  // Service in three installments, each settled in March: three rows with each settlement's share.
  const int s = ServicoPrestado(70, EncodeDate(2024, 3, 1), "3.000,00", {{"3.000,00", "45,00", 1}}, 1, 1, 91);
  Parcelas(70, s, {{"1.000,00", "15,00"}, {"1.000,00", "15,00"}, {"1.000,00", "15,00"}}, 'V');
  for (int p = 1; p <= 3; ++p) Baixa(70, s, p, EncodeDate(2024, 3, 5 * p), "1.000,00", "15,00", 'V');
  // Incoming entry in two installments, both settled: both rows carry the entry's total IRRF share.
  const int en = Entrada(70, EncodeDate(2024, 3, 2), "2.000,00", "30,00", 1, 1, 91);
  Parcelas(70, en, {{"1.000,00", "15,00"}, {"1.000,00", "15,00"}}, 'E');
  Baixa(70, en, 1, EncodeDate(2024, 3, 12), "1.000,00", "15,00", 'E');
  Baixa(70, en, 2, EncodeDate(2024, 3, 22), "1.000,00", "15,00", 'E');
  // Paid at once with no settlement of kind 1: absent from the integrated part.
  const int v = Entrada(70, EncodeDate(2024, 3, 3), "900,00", "13,50", 1, 0, 91);
  // Not integrated: a service neither in installments nor settled, listed with no date and no IRRF.
  const int n = ServicoPrestado(70, EncodeDate(2024, 3, 7), "700,00", {{"700,00", "10,50", 1}}, 0, 1, 91);
  const int e = Evento(70, 17, 3, 202403, "1-17-0200");
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 70, e, 70, s);
  Liga("TOL_OKA_REINF_EVT_ENT", "BDCODEMPMOV", 70, e, 70, en);
  Liga("TOL_OKA_REINF_EVT_ENT", "BDCODEMPMOV", 70, e, 70, v);
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 70, Evento(70, 17, 1, 202403, ""), 70, n);
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70, 80}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), true);
    const std::string ks = std::to_string(s), ke = std::to_string(en), kn = std::to_string(n);
    // The not-integrated row has no date, hence no reference, and comes first.
    EXPECT_EQ(LinhasR4000(r->DataSetR4010(), {"BDCHAVE", "BDMOVIMENTO", "BDDATAEMISSAO", "BDVALORNOTA", "BDVLRIR",
                                              "BDINTEGRADO", "BDREF"}),
              (std::vector<std::string>{
                  "BDCHAVE=" + kn + " BDMOVIMENTO=Serviço BDDATAEMISSAO= BDVALORNOTA=700 BDVLRIR= BDINTEGRADO=Não BDREF=",
                  "BDCHAVE=" + ks + " BDMOVIMENTO=Serviço BDDATAEMISSAO=05/03/2024 BDVALORNOTA=1000 BDVLRIR=15 BDINTEGRADO=Sim BDREF=202403",
                  "BDCHAVE=" + ks + " BDMOVIMENTO=Serviço BDDATAEMISSAO=10/03/2024 BDVALORNOTA=1000 BDVLRIR=15 BDINTEGRADO=Sim BDREF=202403",
                  "BDCHAVE=" + ks + " BDMOVIMENTO=Serviço BDDATAEMISSAO=15/03/2024 BDVALORNOTA=1000 BDVLRIR=15 BDINTEGRADO=Sim BDREF=202403",
                  "BDCHAVE=" + ke + " BDMOVIMENTO=Entrada BDDATAEMISSAO=12/03/2024 BDVALORNOTA=1000 BDVLRIR=30 BDINTEGRADO=Sim BDREF=202403",
                  "BDCHAVE=" + ke + " BDMOVIMENTO=Entrada BDDATAEMISSAO=22/03/2024 BDVALORNOTA=1000 BDVLRIR=30 BDINTEGRADO=Sim BDREF=202403"}))
        << "vez " << wVez;
  }
  Confere();
}


TEST_F(RelatorioReinfR4000, R4020IRRFPorCompetenciaEPCCPorPagamento) {
  // PCC withheld on what the company takes is assessed on the cash basis, IRRF by the entry's month.
  Grava("OKA_BASE_TEMPPARGER", {{"BDCODEMP", 70}, {"BDREFEMP", 202401}, {"BDTIPOAPURACAORET", 1}});
  const TCampos cPCC{{"BDVLRPIS", M("65,00")},      {"BDVLRCOFINS", M("300,00")},   {"BDVLRCSOCIAL", M("100,00")},
                     {"BDNATRENDPIS", 1},           {"BDNATRENDCOFINS", 1},         {"BDNATRENDCSLL", 1}};
  const int s = ServicoPrestado(70, EncodeDate(2024, 3, 4), "10.000,00", {{"10.000,00", "150,00", 1}}, 1, 1, 90, cPCC);
  Parcelas(70, s, {{"5.000,00", "75,00"}, {"5.000,00", "75,00"}}, 'V');
  Baixa(70, s, 1, EncodeDate(2024, 3, 14), "5.000,00", "75,00", 'V',
        {{"BDVALORRETPIS", M("32,50")}, {"BDVALORRETCOFINS", M("150,00")}, {"BDVALORRETCSLL", M("50,00")}});
  Baixa(70, s, 2, EncodeDate(2024, 3, 28), "5.000,00", "75,00", 'V',
        {{"BDVALORRETPIS", M("32,50")}, {"BDVALORRETCOFINS", M("150,00")}, {"BDVALORRETCSLL", M("50,00")}});
  const int e = Evento(70, 18, 3, 202403, "1-18-0100");
  Liga("TOL_OKA_REINF_EVT_SER", "BDCODEMPMOV", 70, e, 70, s);
  // Income statements of 70: one declared by the accepted event, one declared by none; 80's absent.
  const int d1 = Dirf(70, {{3, "2.000,00", "30,00"}}, 2);
  const int d2 = Dirf(70, {{3, "3.000,00", "45,00"}}, 2);
  Dirf(80, {{3, "9.000,00", "135,00"}}, 2);
  Liga("TOL_OKA_REINF_EVT_DIRF", "BDCODEMPMOV", 70, e, 70, d1);
  std::vector<std::string> wPrimeira;
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), false, true);
    const std::vector<std::string> w =
        LinhasR4000(r->DataSetR4020(), {"BDCHAVE", "BDMOVIMENTO", "BDDATAEMISSAO", "BDVALORNOTA", "BDVLRIR", "BDVLRPIS",
                                        "BDVLRCOFINS", "BDVLRCSOCIAL", "BDINTEGRADO", "BDRECIBO", "BDREF"});
    const std::string ks = std::to_string(s);
    // The IRRF on the service date; the PCC on each settlement, valued at its share of the note
    // (5000 / 5000 x 10000 / 2).
    EXPECT_EQ(w, (std::vector<std::string>{
                     "BDCHAVE=" + std::to_string(d1) + " BDMOVIMENTO=Rendimento - Dirf BDDATAEMISSAO=31/03/2024 "
                     "BDVALORNOTA=2000 BDVLRIR=30 BDVLRPIS=0 BDVLRCOFINS=0 BDVLRCSOCIAL=0 BDINTEGRADO=Sim "
                     "BDRECIBO=1-18-0100 BDREF=202403",
                     "BDCHAVE=" + ks + " BDMOVIMENTO=Serviço BDDATAEMISSAO=04/03/2024 BDVALORNOTA=10000 BDVLRIR=150 "
                     "BDVLRPIS=0 BDVLRCOFINS=0 BDVLRCSOCIAL=0 BDINTEGRADO=Sim BDRECIBO=1-18-0100 BDREF=202403",
                     "BDCHAVE=" + ks + " BDMOVIMENTO=Serviço BDDATAEMISSAO=14/03/2024 BDVALORNOTA=5000 BDVLRIR=0 "
                     "BDVLRPIS=32,5 BDVLRCOFINS=150 BDVLRCSOCIAL=50 BDINTEGRADO=Sim BDRECIBO=1-18-0100 BDREF=202403",
                     "BDCHAVE=" + ks + " BDMOVIMENTO=Serviço BDDATAEMISSAO=28/03/2024 BDVALORNOTA=5000 BDVLRIR=0 "
                     "BDVLRPIS=32,5 BDVLRCOFINS=150 BDVLRCSOCIAL=50 BDINTEGRADO=Sim BDRECIBO=1-18-0100 BDREF=202403",
                     "BDCHAVE=" + std::to_string(d2) + " BDMOVIMENTO=Rendimento - Dirf BDDATAEMISSAO=31/03/2024 "
                     "BDVALORNOTA=3000 BDVLRIR=45 BDVLRPIS=0 BDVLRCOFINS=0 BDVLRCSOCIAL=0 BDINTEGRADO=Não BDRECIBO= "
                     "BDREF=202403"}))
        << "vez " << wVez;
    if (wVez == 0) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
  }
  Confere();
}


TEST_F(RelatorioReinfR4000, DistribuicaoDeLucrosR4010PorTrimestreER4020) {
  // Partners of 70: 5 paid on 15/02/2024 (declared: reference April), 7 not paid (declared: the last
  // day of the quota's month, the period's first month), 6 paid in November (not accepted: reference
  // of the next January); 80's partner absent.
  auto Socio = [&](int prEmp, int prSoc, const char* prNome, const char* prCPF) {
    Grava("EMPRESAS_TSOC", {{"BDCODEMP", prEmp}, {"BDCODSOC", prSoc}, {"BDCGCCEISOC", prCPF}});
    Grava("EMPRESAS_TSOC_REF", {{"BDCODEMP", prEmp}, {"BDCODSOC", prSoc}, {"BDREFSOC", 202001}, {"BDNOMSOC", prNome}});
  };
  auto Cota = [&](int prEmp, int prSoc, int prRef, const char* prValor, TDateTime prPago, int prStatus,
                  const char* prDoc, int prTipo = 17) {
    Grava("EMPRESAS_TSOCCOTAS", {{"BDCODEMP", prEmp}, {"BDCODSOC", prSoc}, {"BDREFCOTA", prRef},
                                 {"BDVALORDISTRIBLUCRO", M(prValor)}, {"BDVALORCONVENIO", M("0,00")}});
    if (prPago > TDateTime())
      Grava("EMPRESAS_TSOCCOTAS_PGTO", {{"BDCODEMP", prEmp}, {"BDCODSOC", prSoc}, {"BDREFCOTA", prRef}, {"BDORDEM", 1},
                                        {"BDDATAPAGTO", prPago}, {"BDVALOR", M(prValor)}});
    const int e = Evento(prEmp, prTipo, prStatus, prRef,
                         prStatus == 3 ? "1-" + std::to_string(prTipo) + "-" + std::to_string(prSoc) : "");
    Exec("update OKA_REINF_EVT set BDCHAVE = '1.1.2024|" + std::string(prDoc) + "' where BDCODEMP = " +
         std::to_string(prEmp) + " and BDCODEVT = " + std::to_string(e));
    Grava("TOL_OKA_REINF_EVT_SOC", {{"BDCODEMP", prEmp}, {"BDCODEVT", e}, {"BDCODEMPMOV", prEmp}, {"BCHAVE", prSoc},
                                    {"BDREFERENCIA", prRef}});
  };
  Socio(70, 5, "Ana Sócia", "529.982.247-25");
  Socio(70, 6, "Bruno Sócio", "111.444.777-35");
  Socio(70, 7, "Carla Sócia", "390.533.447-05");
  Socio(80, 5, "Outra Sócia", "529.982.247-25");
  Cota(70, 5, 202402, "10.000,00", EncodeDate(2024, 2, 15), 3, "52998224725");
  Cota(70, 7, 202402, "2.000,00", TDateTime(), 3, "39053344705");
  Cota(70, 6, 202411, "4.000,00", EncodeDate(2024, 11, 20), 1, "11144477735");
  Cota(80, 5, 202402, "9.000,00", EncodeDate(2024, 2, 15), 3, "52998224725");
  // Legal-entity partners: R-4020, under the period's first month.
  Socio(70, 8, "Holding Delta Ltda.", "33.000.167/0001-01");
  Socio(70, 9, "Participações Épsilon S.A.", "11.444.777/0001-61");
  Cota(70, 8, 202403, "50.000,00", EncodeDate(2024, 3, 8), 3, "33000167000101", 18);
  Cota(70, 9, 202405, "7.500,00", TDateTime(), 2, "11444777000161", 18);
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 2, 1), EncodeDate(2024, 11, 30), true);
    EXPECT_EQ(LinhasR4000(r->DataSetR4010(), {"BDCODEMP", "BDCHAVE", "BDMOVIMENTO", "BDREF", "BDDATAEMISSAO",
                                              "BDVALORNOTA", "BDNATRENDIRRF", "BDINTEGRADO", "BDRECIBO", "BDNOMETER"}),
              (std::vector<std::string>{
                  "BDCODEMP=70 BDCHAVE=7 BDMOVIMENTO=Distribuição de lucros BDREF=202402 BDDATAEMISSAO=29/02/2024 "
                  "BDVALORNOTA=2000 BDNATRENDIRRF=43 BDINTEGRADO=Sim BDRECIBO=1-17-7 BDNOMETER=7 - Carla Sócia",
                  "BDCODEMP=70 BDCHAVE=5 BDMOVIMENTO=Distribuição de lucros BDREF=202404 BDDATAEMISSAO=15/02/2024 "
                  "BDVALORNOTA=10000 BDNATRENDIRRF=43 BDINTEGRADO=Sim BDRECIBO=1-17-5 BDNOMETER=5 - Ana Sócia",
                  "BDCODEMP=70 BDCHAVE=6 BDMOVIMENTO=Distribuição de lucros BDREF=202501 BDDATAEMISSAO=20/11/2024 "
                  "BDVALORNOTA=4000 BDNATRENDIRRF=43 BDINTEGRADO=Não BDRECIBO= BDNOMETER=6 - Bruno Sócio"}))
        << "vez " << wVez;
    // Only the legal entities' quotas are R-4020 rows; the individuals' never are.
    auto p = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 2, 1), EncodeDate(2024, 11, 30), false, true);
    EXPECT_EQ(LinhasR4000(p->DataSetR4020(), {"BDCHAVE", "BDMOVIMENTO", "BDREF", "BDDATAEMISSAO", "BDVALORNOTA",
                                              "BDNATRENDIRRF", "BDINTEGRADO", "BDRECIBO", "BDNOMETER"}),
              (std::vector<std::string>{
                  "BDCHAVE=8 BDMOVIMENTO=Distribuição de Lucros BDREF=202402 BDDATAEMISSAO=08/03/2024 "
                  "BDVALORNOTA=50000 BDNATRENDIRRF=43 BDINTEGRADO=Sim BDRECIBO=1-18-8 BDNOMETER=8 - Holding Delta Ltda.",
                  "BDCHAVE=9 BDMOVIMENTO=Distribuição de Lucros BDREF=202402 BDDATAEMISSAO=29/02/2024 "
                  "BDVALORNOTA=7500 BDNATRENDIRRF=43 BDINTEGRADO=Não BDRECIBO= "
                  "BDNOMETER=9 - Participações Épsilon S.A."}))
        << "vez " << wVez;
  }
  Confere();
}

// Entries with taxes withheld by the company from a legal entity that no R-4020 event declares: a
// purchase with IRRF and one with PCC only are listed; one declared by an event, one of a person
// (R-4010's), a cancelled one, one without withholding and another company's are not.
TEST_F(RelatorioReinfR4000, R4020LancamentosSemEvento) {
  const int a = Entrada(70, EncodeDate(2024, 3, 5), "10.000,00", "150,00", 1, 0, 90);
  const int b = Entrada(70, EncodeDate(2024, 3, 9), "3.000,00", "0,00", 1, 0, 90);
  Exec("update OKA_EMP_TMOVENTRET set BDVLRPIS = 19.5, BDVLRCOFINS = 90, BDVLRCSOCIAL = 30 where BDCODEMP = 70 and "
       "BDCHAVE = " + std::to_string(b));
  const int ligada = Entrada(70, EncodeDate(2024, 3, 12), "2.000,00", "30,00", 1, 0, 90);
  Liga("TOL_OKA_REINF_EVT_ENT", "BDCODEMPMOV", 70, Evento(70, 18, 3, 202403, "1-18-0300"), 70, ligada);
  Entrada(70, EncodeDate(2024, 3, 14), "1.000,00", "15,00", 1, 0, 91);  // a person: R-4010
  const int cancelada = Entrada(70, EncodeDate(2024, 3, 15), "4.000,00", "60,00", 1, 0, 90);
  Exec("update OKA_EMP_TMOVENT set BDCODSITNF = 2 where BDCODEMP = 70 and BDCHAVE = " + std::to_string(cancelada));
  Entrada(70, EncodeDate(2024, 3, 18), "5.000,00", "0,00", 1, 0, 90);  // nothing withheld
  Entrada(80, EncodeDate(2024, 3, 5), "6.000,00", "90,00", 1, 0, 90);
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), false, true);
    EXPECT_EQ(LinhasR4000(r->DataSetR4020LancNaoVinc(), {"BDCODEMP", "BDCHAVE", "BDMOVIMENTO", "BDREF", "BDDATAEMISSAO",
                                                         "BDVALORNOTA", "BDVLRIR", "BDVLRPIS", "BDVLRCOFINS",
                                                         "BDVLRCSOCIAL"}),
              (std::vector<std::string>{
                  "BDCODEMP=70 BDCHAVE=" + std::to_string(a) + " BDMOVIMENTO=Entrada BDREF=202403 "
                  "BDDATAEMISSAO=05/03/2024 BDVALORNOTA=10000 BDVLRIR=150 BDVLRPIS=0 BDVLRCOFINS=0 BDVLRCSOCIAL=0",
                  "BDCODEMP=70 BDCHAVE=" + std::to_string(b) + " BDMOVIMENTO=Entrada BDREF=202403 "
                  "BDDATAEMISSAO=09/03/2024 BDVALORNOTA=3000 BDVLRIR=0 BDVLRPIS=19,5 BDVLRCOFINS=90 BDVLRCSOCIAL=30"}))
        << "vez " << wVez;
  }
  Confere();
}

// Health plans of the dependants of a partner (two dependants, whose amounts name them in the other
// order) and of a participant (two dependants, one whose CPF was typed without its marks), each plan entry
// linked to an R-4010 event: the accepted event's plan gives one integrated row per dependant with
// the dependant's own CPF, amount and operator; the event still in transmission gives the
// participant's dependant as not integrated; another company's plan is absent.
TEST_F(RelatorioReinfR4000, PlanosDeSaudeDosDependentes) {
  Grava("EMPRESAS_TSOC", {{"BDCODEMP", 70}, {"BDCODSOC", 5}, {"BDCGCCEISOC", "529.982.247-25"}});
  Grava("EMPRESAS_TSOC_REF", {{"BDCODEMP", 70}, {"BDCODSOC", 5}, {"BDREFSOC", 202001}, {"BDNOMSOC", "Ana Sócia"}});
  Grava("OKA_BASE_TDEP_PLASAUDE", {{"BDRELDEP", 3}, {"BDDESCRICAO", "Filho(a)"}});
  Grava("HDW_BASE_TCONVSAUDE", {{"BDCODCONVENIO", 1}, {"BDNOME", "Saúde Plena"}, {"BDCNPJ", "33.000.167/0001-01"}});
  Grava("HDW_BASE_TCONVSAUDE", {{"BDCODCONVENIO", 2}, {"BDNOME", "Odonto Mais"}, {"BDCNPJ", "11.444.777/0001-61"}});
  auto Titular = [&](int prEmp, int prDep, Variant prSoc, Variant prTer,
                     const std::vector<std::pair<const char*, const char*>>& prDependentes) {
    Grava("OKA_EMP_TDEP_PLASAUDE", {{"BDCODEMP", prEmp}, {"BDCODDEP", prDep}, {"BDCODSOC", prSoc}, {"BDCODTER", prTer}});
    int o = 0;
    for (const auto& [n, cpf] : prDependentes)
      Grava("OKA_EMP_TDEP_PLASAUDE_DEP", {{"BDCODEMP", prEmp}, {"BDCODDEP", prDep}, {"BDORDEM", ++o}, {"BDNOMEDEP", n},
                                          {"BDCPFDEP", cpf}, {"BDRELDEP", 3}});
  };
  // A plan entry of the holder with its amounts (the dependant's record, value, operator).
  auto Plano = [&](int prEmp, int prChave, Variant prSoc, Variant prTer, int prDep,
                   const std::vector<std::tuple<int, const char*, int>>& prValores, int prStatus) {
    Grava("OKA_EMP_TLAN_PLASAUDE", {{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDCODSOC", prSoc}, {"BDCODTER", prTer},
                                    {"BDREFINI", 202402}, {"BDREFFIN", 202402}});
    int o = 0;
    for (const auto& [wOrdemDep, v, op] : prValores)
      Grava("OKA_EMP_TLAN_PLASAUDE_DEP", {{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDORDEM", ++o}, {"BDCODDEP", prDep},
                                          {"BDORDEMDEP", wOrdemDep}, {"BDVALORPLANO", M(v)}, {"BDCODOPERADORA", op}});
    const int e = Evento(prEmp, 17, prStatus, 202402, prStatus == 3 ? "1-17-" + std::to_string(prChave) : "");
    Grava("TOL_OKA_REINF_EVT_SAUDE", {{"BDCODEMP", prEmp}, {"BDCODEVT", e}, {"BDCHAVE", prChave}});
  };
  Titular(70, 1, 5, Variant(), {{"Pedro", "111.444.777-35"}, {"Lia", "390.533.447-05"}});
  Titular(70, 2, Variant(), 91, {{"Eva", "123.456.789-09"}, {"Rui", "52998224725"}});
  Titular(80, 1, 5, Variant(), {{"Outro", "111.444.777-35"}});
  Plano(70, 1, 5, Variant(), 1, {{2, "1.350,00", 1}, {1, "150,25", 2}}, 3);
  Plano(70, 2, Variant(), 91, 2, {{2, "200,00", 1}, {1, "80,00", 2}}, 1);
  Plano(80, 1, 5, Variant(), 1, {{1, "900,00", 1}}, 3);
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto r = Relatorio(tmrAnalitico, trTodos, {70}, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), true);
    EXPECT_EQ(LinhasR4000(r->DataSetR4010(), {"BDCODEMP", "BDCHAVE", "BDMOVIMENTO", "BDNUMDOCINI", "BDREF",
                                              "BDDATAEMISSAO", "BDVALORNOTA", "BDNATRENDIRRF", "BDINTEGRADO",
                                              "BDRECIBO", "BDNOMETER"}),
              (std::vector<std::string>{
                  "BDCODEMP=70 BDCHAVE=1 BDMOVIMENTO=Plano de Saude BDNUMDOCINI=111.444.777-35 BDREF=202402 "
                  "BDDATAEMISSAO=01/02/2024 BDVALORNOTA=150,25 BDNATRENDIRRF=43 BDINTEGRADO=Sim BDRECIBO=1-17-1 "
                  "BDNOMETER=5 - Ana Sócia",
                  "BDCODEMP=70 BDCHAVE=1 BDMOVIMENTO=Plano de Saude BDNUMDOCINI=390.533.447-05 BDREF=202402 "
                  "BDDATAEMISSAO=01/02/2024 BDVALORNOTA=1350 BDNATRENDIRRF=43 BDINTEGRADO=Sim BDRECIBO=1-17-1 "
                  "BDNOMETER=5 - Ana Sócia",
                  "BDCODEMP=70 BDCHAVE=2 BDMOVIMENTO=Plano de Saude BDNUMDOCINI=123.456.789-09 BDREF=202402 "
                  "BDDATAEMISSAO=29/02/2024 BDVALORNOTA=80 BDNATRENDIRRF=43 BDINTEGRADO=Não BDRECIBO= "
                  "BDNOMETER=91 - José Consultor",
                  "BDCODEMP=70 BDCHAVE=2 BDMOVIMENTO=Plano de Saude BDNUMDOCINI=52998224725 BDREF=202402 "
                  "BDDATAEMISSAO=29/02/2024 BDVALORNOTA=200 BDNATRENDIRRF=43 BDINTEGRADO=Não BDRECIBO= "
                  "BDNOMETER=91 - José Consultor"}))
        << "vez " << wVez;
  }
  Confere();
}

}  // namespace RelatorioReinfR4000Test_
}  // namespace escrita
