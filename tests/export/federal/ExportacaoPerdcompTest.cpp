// The PER/DCOMP export over entries saved through their managers: exported goods with their export
// data (A1 to A4), the IPI of entries and exits (R11 to R13, R21), INSS, income tax and CSLL withheld
// by customers and paying sources (S13, R29, R36, R42) and the Reintegra (S28, S29/S30, S32/S33). Each
// file passes the layouts' structural check; another company's documents are in no file; a second
// run writes the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "export/federal/uExportacaoPerdcompMGR.h"
#include "export/federal/uOKA_EMP_TMOVSERPERDCOMPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaPerdcomp.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoPerdcompTest_ {

namespace fs = std::filesystem;
using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosPerdcomp : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosPerdcomp() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosPerdcomp() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

// An item of a document: nature, accounting value, IPI base, value, exempt and other amounts, and the
// income tax withheld from a service item with its revenue code.
struct TItemPd {
  int Natureza = 0;
  const char* Valor = "0";
  const char* BaseIPI = "0";
  const char* IPI = "0";
  const char* IsentasIPI = "0";
  const char* OutrasIPI = "0";
  const char* IR = "0";
  int CodRecIR = 0;
};

class ExportacaoPerdcomp : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;
  TDialogosPerdcomp FDialogos;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FChave = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // A row of prTabela appended and posted through its data-access object.
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  static void Preenche(TDAOFactory* d, const TCampos& prCampos) {
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
  }
  // A document saved as the entry screens save it: the header, then its items; answers its key.
  // prTipo: 'E' incoming, 'S' outgoing, 'V' service rendered.
  int Documento(char prTipo, int prEmp, TDateTime prData, const std::string& prNumero, int prTerceiro,
                const std::vector<TItemPd>& prItens, const TCampos& prCabecalho = {}) {
    const int k = ++FChave;
    TLancamentoPadraoMGR* H = prTipo == 'E'   ? static_cast<TLancamentoPadraoMGR*>(TLancamentoEntradaMGR::CreateMgr(FDono.get(), true))
                              : prTipo == 'S' ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(FDono.get(), true))
                                              : static_cast<TLancamentoPadraoMGR*>(TLancamentoServicoMGR::CreateMgr(FDono.get(), true));
    const std::string wTabela = prTipo == 'E' ? "OKA_EMP_TMOVENT" : prTipo == 'S' ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVSER";
    H->CommandText("select * from " + wTabela + " where 1 = 0");
    H->Append();
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    Currency wTotal;
    for (const auto& i : prItens) wTotal += Currency::Parse(i.Valor) + Currency::Parse(i.IPI);
    Preenche(H, {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", prNumero}, {"BDSERIE", std::string("1")},
                 {"BDCODTER", prTerceiro}, {"BDDATAEMISSAO", prData}, {"BDREFLAN", a * 100 + m},
                 {"BDCONDPGTO", 0}, {"BDCODSITNF", 0}, {"BDVALORNOTA", wTotal}});
    if (prTipo == 'E') Preenche(H, {{"BDDATAENTRADAENT", prData}});
    if (prTipo == 'V') Preenche(H, {{"BDTIPLAN", 0}, {"BDDT_EXE_SERV", prData}});
    Preenche(H, prCabecalho);
    H->Post();
    TDAOFactory* I = prTipo == 'E'   ? static_cast<TDAOFactory*>(TLancamentoItemEntradaMGR::CreateMgr(H, true))
                     : prTipo == 'S' ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(H, true))
                                     : static_cast<TDAOFactory*>(TLancamentoItemServicoMGR::CreateMgr(H, true));
    I->CommandText("select * from " + wTabela + "ITENS where 1 = 0");
    int o = 0;
    for (const auto& i : prItens) {
      I->Append();
      Preenche(I, {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", ++o}, {"BDCODNAT", i.Natureza},
                   {"BDVLRCONTAB", Currency::Parse(i.Valor)}});
      if (prTipo == 'V') {
        if (Currency::Parse(i.IR) != Currency())
          Preenche(I, {{"BDVLRIRSER", Currency::Parse(i.IR)}, {"BDCODREC", i.CodRecIR}});
      } else {
        Preenche(I, {{"BDBASEIPI", Currency::Parse(i.BaseIPI)}, {"BDVLRIPI", Currency::Parse(i.IPI)},
                     {"BDISENTASIPI", Currency::Parse(i.IsentasIPI)}, {"BDOUTRASIPI", Currency::Parse(i.OutrasIPI)}});
      }
      I->Post();
    }
    return k;
  }
  // The export data typed for an outgoing entry (its own screen, saved on its own).
  void DadosExportacao(int prEmp, int prChave, int prTipoNota, const std::string& prRegistro, const std::string& prDE) {
    std::unique_ptr<TOKA_EMP_TMOVSERPERDCOMPMGR> d(TOKA_EMP_TMOVSERPERDCOMPMGR::CreateMgr(nullptr, true));
    d->CommandText("select * from OKA_EMP_TMOVSERPERDCOMP where 1 = 0");
    d->Append();
    d->SetCODEMP(prEmp);
    d->SetCHAVE(prChave);
    d->SetTIPONOTA(prTipoNota);
    d->SetNRREGISTRO(prRegistro);
    d->SetNUMERODE(prDE);
    d->SetCODPAIS(249);
    d->SetVLRDESPACHO(Currency::Parse("12.345,67"));
    d->SetNRDESPACHO("2024000123");
    d->SetMOEDA("USD - Dólar dos Estados Unidos");
    d->Post();
  }
  void Empresa(int prCod, int prMatriz, const std::string& prCNPJ) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF, BDCODCID) values (" +
         std::to_string(prCod) + ", 'Alfa Indústria de Máquinas Ltda " + std::to_string(prCod) + "', '" + prCNPJ +
         "', " + (prMatriz ? std::to_string(prMatriz) : std::string("null")) + ", 24, 4205407)");
  }
  void Terceiro(int prCod, const std::string& prNome, const std::string& prDoc, bool prOrgao = false, int prPais = 1058) {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS, BDORGAOPUBLICO) values (" +
         std::to_string(prCod) + ", '" + prNome + "', '" + prDoc + "', " + std::to_string(prPais) + ", '" +
         (prOrgao ? "TRUE" : "FALSE") + "')");
  }
  void SetUp() override {
    char m[] = "/tmp/perdcompteste.XXXXXX";
    FPasta = mkdtemp(m);
    Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4205407, 'Florianópolis', 24, "
         "4205407) matching (BDCODCID)");
    Exec("update or insert into TPAIS (BDCODPAIS, BDDESCPAIS) values (249, 'ESTADOS UNIDOS') matching (BDCODPAIS)");
    Exec("update TPAIS set BDCODFED = '249' where BDCODPAIS = 249");
    Empresa(12, 0, "11.222.333/0001-81");
    Empresa(13, 12, "11.222.333/0002-62");
    Empresa(20, 0, "11.444.777/0001-61");
    Terceiro(45, "Global Imports Inc.", "", false, 249);
    Terceiro(46, "Comercial Exportadora Sul Ltda", "33.000.167/0001-01");
    Terceiro(47, "João Fornecedor", "529.982.247-25");
    Terceiro(48, "Prefeitura Municipal", "00.394.460/0058-87", true);
    Terceiro(49, "Cliente Serviços S.A.", "60.746.948/0001-12");
    Terceiro(50, "Cliente sem documento", "");
    Terceiro(51, "Obra Cliente", "12.345.67890/12");
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }

  struct TResultado {
    std::vector<std::string> Arquivos, ComErro;
    std::string Erro;
    std::vector<std::string> Mensagens;
  };
  // One run of kind prTipo for company prEmp, period prTrimestre of the year of prRef (YYYYMM; the
  // month for kinds 2 and 5).
  TResultado Exporta(int prEmp, int prTipo, int prTrimestre, int prRef, bool prR21 = false, int prRefIni = 0,
                     int prRefFim = 0) {
    FDialogos.Mensagens.clear();
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetValor(prEmp);
    auto* wData = new TEdit_Date_Padrao_KVT(&wTela);
    wData->SetData_AnoMesBD(prRef);
    auto* wPasta = new TEdit(&wTela);
    wPasta->SetText(FPasta.string());
    auto* wLista = new TInconsistencias_KVT(&wTela);
    auto* e = TExportacaoPerdcompMGR::CreateMgr(&wTela);
    e->SetCodEmp(wEmp);
    e->SetDataIni(wData);
    e->SetArquivo(wPasta);
    e->SetInconsistencias_KVT(wLista);
    e->TipoExp = prTipo;
    e->Trimestre = prTrimestre;
    e->R21 = prR21;
    e->RefIni = prRefIni;
    e->RefFim = prRefFim;
    e->Execute();
    TResultado r{e->GetArquivosGravados(), e->GetArquivosComErro(), e->GetErro(), FDialogos.Mensagens};
    for (const std::string& a : r.Arquivos) {
      const std::string n = fs::path(a).filename().string();
      EXPECT_EQ(teste::ProblemasEstruturaPerdcomp(n, Linhas(a)), std::vector<std::string>{}) << n;
    }
    return r;
  }
  static std::string Bytes(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Linhas(const std::string& p) {
    std::vector<std::string> w;
    const std::string b = Bytes(p);
    for (size_t i = 0; i < b.size();) {
      const size_t j = b.find("\r\n", i);
      if (j == std::string::npos) {
        w.push_back(b.substr(i));
        break;
      }
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  std::vector<std::string> Nomes(const std::vector<std::string>& prArquivos) {
    std::vector<std::string> w;
    for (const auto& a : prArquivos) w.push_back(fs::path(a).filename().string());
    return w;
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  }
};

using V = std::vector<std::string>;

TEST_F(ExportacaoPerdcomp, PeriodosNomesDeArquivoEFormatosDeValores) {
  TComponent wTela(nullptr);
  auto* wData = new TEdit_Date_Padrao_KVT(&wTela);
  wData->SetData_AnoMesBD(202401);
  auto* e = TExportacaoPerdcompMGR::CreateMgr(&wTela);
  e->SetDataIni(wData);
  struct TCaso {
    int Trimestre;
    const char* Periodo;
    const char* Marca;
    const char* Inicio;
    const char* Fim;
  };
  for (const TCaso& c : std::vector<TCaso>{{0, "'01-01-2024' and '03-31-2024'", "T01", "01/01/2024", "31/03/2024"},
                                           {1, "'04-01-2024' and '06-30-2024'", "T02", "01/04/2024", "30/06/2024"},
                                           {3, "'10-01-2024' and '12-31-2024'", "T04", "01/10/2024", "31/12/2024"},
                                           {4, "'01-01-2024' and '12-31-2024'", "", "01/01/2024", "31/12/2024"},
                                           {5, "", "", "", ""}}) {
    e->Trimestre = c.Trimestre;
    EXPECT_EQ(e->fRetPeriodo(), c.Periodo) << c.Trimestre;
    EXPECT_EQ(e->GetTrimestreArquivo(), c.Marca) << c.Trimestre;
    EXPECT_EQ(e->fTrimestreInicio(), c.Inicio) << c.Trimestre;
    EXPECT_EQ(e->fTrimestreFinal(), c.Fim) << c.Trimestre;
  }
  EXPECT_EQ(TExportacaoPerdcompMGR::Valor14(Currency::Parse("1234,5")), "00000000123450");
  EXPECT_EQ(TExportacaoPerdcompMGR::Valor14(Currency()), "00000000000000");
  EXPECT_EQ(TExportacaoPerdcompMGR::Trunca(Currency::Parse("1234,5678")), "00000000123456");
  EXPECT_EQ(TExportacaoPerdcompMGR::Trunca(Currency::Parse("12")), "00000000001200");
  EXPECT_EQ(TExportacaoPerdcompMGR::ValorA(Currency::Parse("1.000,5")), "1000,50");
  EXPECT_EQ(TExportacaoPerdcompMGR::TamanhoMax("123456789012", 9), "456789012");
  EXPECT_EQ(TExportacaoPerdcompMGR::TamanhoMax("000000123", 9), "000000123");
}

TEST_F(ExportacaoPerdcomp, TipoForaDaListaENenhumArquivoETrimestreInvalidoRecusadoAntesDaConsulta) {
  EXPECT_EQ(Exporta(12, 7, 0, 202401).Mensagens, V{"Nenhum arquivo Exportado!"});
  const auto r = Exporta(12, 0, 5, 202401);
  EXPECT_TRUE(r.Arquivos.empty());
  ASSERT_EQ(r.Mensagens.size(), 1u);
  EXPECT_EQ(r.Mensagens[0].rfind("Ocorreu um erro ao executar o processo: Trimestre inválido: 5", 0), 0u) << r.Mensagens[0];
  const auto q = Exporta(12, 1, 0, 202401, true, 202403, 202401);
  EXPECT_NE(q.Erro.find("Referências do R21 inválidas"), std::string::npos) << q.Erro;
}

TEST_F(ExportacaoPerdcomp, NotasDeExportacaoA1A4ComOsDadosDaNotaSemCanceladaNemOutraEmpresa) {
  const int a = Documento('S', 12, EncodeDate(2024, 2, 10), "1001", 45, {{7101000, "15.000,00"}});
  DadosExportacao(12, a, 0, "123", "2240000001");
  const int b = Documento('S', 12, EncodeDate(2024, 3, 5), "1002", 46, {{5501000, "8.250,40"}});
  DadosExportacao(12, b, 1, "", "");
  // An exit without export data: a direct export with empty data.
  Documento('S', 12, EncodeDate(2024, 3, 20), "1003", 45, {{7101000, "1.000,00"}});
  const int c = Documento('S', 12, EncodeDate(2024, 3, 21), "1004", 45, {{7101000, "2.000,00"}}, {{"BDCODSITNF", 2}});
  DadosExportacao(12, c, 0, "999", "");
  const int o = Documento('S', 20, EncodeDate(2024, 3, 21), "7777", 45, {{7101000, "3.000,00"}});
  DadosExportacao(20, o, 0, "555", "");
  // Another quarter.
  Documento('S', 12, EncodeDate(2024, 4, 1), "1005", 45, {{7101000, "4.000,00"}});

  const auto r = Exporta(12, 0, 0, 202401);
  EXPECT_EQ(Nomes(r.Arquivos), (V{"DCP241A1.TXT", "DCP241A2.TXT", "DCP241A3.TXT"}));
  EXPECT_EQ(r.Mensagens, V{"Arquivo(s) Exportado(s) com sucesso!"});
  EXPECT_EQ(Linhas((FPasta / "DCP241A1.TXT").string()),
            (V{"11222333000181;202402;1001;1;10/02/2024;15000,00;000000000123",
               "11222333000181;202403;1003;1;20/03/2024;1000,00;000000000000"}));
  EXPECT_EQ(Linhas((FPasta / "DCP241A2.TXT").string())[0],
            "11222333000181;000000000123;202402;Global Imports Inc.;249;02024000123;10/02/2024;12345,67;USD");
  EXPECT_EQ(Linhas((FPasta / "DCP241A3.TXT").string()),
            V{"11222333000181;33000167000101;202403;1002;1;05/03/2024;8250,40"});
  // The whole year: the quarter number 5 in the names.
  const auto y = Exporta(12, 0, 4, 202401);
  EXPECT_EQ(Nomes(y.Arquivos), (V{"DCP245A1.TXT", "DCP245A2.TXT", "DCP245A3.TXT"}));
  EXPECT_EQ(Linhas((FPasta / "DCP245A1.TXT").string()).size(), 3u);
  Confere();
}

TEST_F(ExportacaoPerdcomp, PrimeiroArquivoQueNaoGravaNaoImpedeOsOutrosESemMensagemFinal) {
  const int a = Documento('S', 12, EncodeDate(2024, 2, 10), "1001", 45, {{7101000, "15.000,00"}});
  DadosExportacao(12, a, 0, "123", "");
  const int b = Documento('S', 12, EncodeDate(2024, 3, 5), "1002", 46, {{5501000, "8.250,40"}});
  DadosExportacao(12, b, 1, "", "");
  fs::create_directory(FPasta / "DCP241A1.TXT");  // a folder where the first file goes
  const auto r = Exporta(12, 0, 0, 202401);
  EXPECT_EQ(Nomes(r.ComErro), V{"DCP241A1.TXT"});
  EXPECT_EQ(Nomes(r.Arquivos), (V{"DCP241A2.TXT", "DCP241A3.TXT"}));
  EXPECT_TRUE(r.Mensagens.empty());
}

TEST_F(ExportacaoPerdcomp, CreditoDeIpiR11R12R13EApuracaoR21) {
  // An incoming note with IPI from a CPF supplier, and a month of exempt IPI only.
  Documento('E', 12, EncodeDate(2024, 1, 15), "501", 47, {{1101000, "10.000,00", "10.000,00", "1.000,00"}});
  Documento('E', 12, EncodeDate(2024, 2, 15), "502", 46, {{1101000, "2.000,00", "0", "0", "2.000,00"}});
  Documento('S', 12, EncodeDate(2024, 3, 15), "601", 46, {{5101000, "20.000,00", "20.000,00", "2.000,00"}});
  Documento('E', 20, EncodeDate(2024, 1, 15), "900", 46, {{1101000, "9.000,00", "9.000,00", "900,00"}});
  Documento('E', 12, EncodeDate(2024, 1, 16), "503", 46, {{1101000, "5.000,00", "5.000,00", "500,00"}},
            {{"BDCODSITNF", 2}});

  const auto r = Exporta(12, 1, 0, 202401);
  EXPECT_EQ(Nomes(r.Arquivos), (V{"PERDCOMP_0012_2024T01_R11.TXT", "PERDCOMP_0012_2024T01_R12.TXT",
                                  "PERDCOMP_0012_2024T01_R13.TXT"}));
  const std::string h = "11222333000181" + std::string(14, ' ') + "11222333000181";
  EXPECT_EQ(Linhas((FPasta / "PERDCOMP_0012_2024T01_R11.TXT").string()),
            (V{"R11" + h + "2024" + "01" + "0" + "1101" + "00000001000000" + "00000000100000" + "00000000000000" +
                   "00000000000000",
               "R11" + h + "2024" + "02" + "0" + "1101" + "00000000000000" + "00000000000000" + "00000000200000" +
                   "00000000000000"}));
  // The CPF supplier in its 14 positions, as a CNPJ would be.
  EXPECT_EQ(Linhas((FPasta / "PERDCOMP_0012_2024T01_R13.TXT").string()),
            V{"R13" + h + "   52998224725" + "000000501" + "  1" + "15012024" + "15012024" + "1101" +
              "00000001000000" + "00000000100000" + "00000000100000"});
  // The whole year (quarter 4): the file names carry the year alone.
  EXPECT_EQ(Nomes(Exporta(12, 1, 4, 202401).Arquivos),
            (V{"PERDCOMP_0012_2024_R11.TXT", "PERDCOMP_0012_2024_R12.TXT", "PERDCOMP_0012_2024_R13.TXT"}));
  // Without R21 no R21 file, even with references given.
  EXPECT_EQ(Nomes(Exporta(12, 1, 0, 202401, false, 202401, 202403).Arquivos).size(), 3u);
  const auto q = Exporta(12, 1, 0, 202401, true, 202401, 202403);
  ASSERT_EQ(Nomes(q.Arquivos).back(), "PERDCOMP_0012_202401_202403_R21.TXT");
  const auto wR21 = Linhas(q.Arquivos.back());
  ASSERT_EQ(wR21.size(), 2u);
  EXPECT_EQ(wR21[0].substr(45, 8), "20240102");
  EXPECT_EQ(wR21[0].substr(53, 14), "00000000100000");
  EXPECT_EQ(wR21[1].substr(45, 8), "20240201");  // exempt only: no movement
  Confere();
}

TEST_F(ExportacaoPerdcomp, ImpostoDeRendaRetidoPorRegimeEPagamentoR29EMensalR42) {
  // Regime 1 (cash) from 2024-01: a service of March paid in April goes to the second quarter.
  Exec("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAORETIR, BDTIPOAPURACAORET) values (12, "
       "202401, 1, 1)");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (1708, 'IRRF serviços', '1708')");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (588, 'IRRF trabalho', '0588')");
  const int s = Documento('V', 12, EncodeDate(2024, 3, 20), "3001", 49,
                          {{5933000, "4.000,00", "0", "0", "0", "0", "60,00", 1708},
                           {5933000, "2.000,00", "0", "0", "0", "0", "40,00", 1708}},
                          {{"BDCONDPGTO", 1}});
  Grava("OKA_EMP_TMOVSERRET", {{"BDCODEMP", 12}, {"BDCHAVE", s}, {"BDVLRIR", Currency::Parse("100,00")}});
  Grava("OKA_EMP_TMOVSERPARPGTO", {{"BDCODEMP", 12}, {"BDCHAVE", s}, {"BDORDEMPAR", 1}, {"BDCODPGTOPAR", 1},
                                   {"BDDATAPGTOPAR", EncodeDate(2024, 4, 10)}, {"BDVALORPGTOPAR", Currency::Parse("5.950,00")},
                                   {"BDVALORRETIRRF", Currency::Parse("50,00")}, {"BDCODTIPOBAIXA", 1}});
  // A settlement of kind 2 is never counted.
  Grava("OKA_EMP_TMOVSERPARPGTO", {{"BDCODEMP", 12}, {"BDCHAVE", s}, {"BDORDEMPAR", 1}, {"BDCODPGTOPAR", 2},
                                   {"BDDATAPGTOPAR", EncodeDate(2024, 4, 11)}, {"BDVALORPGTOPAR", Currency::Parse("10,00")},
                                   {"BDVALORRETIRRF", Currency::Parse("50,00")}, {"BDCODTIPOBAIXA", 2}});
  // A payer without CNPJ is left out.
  Documento('V', 12, EncodeDate(2024, 4, 20), "3002", 50, {{5933000, "1.000,00", "0", "0", "0", "0", "15,00", 1708}});
  // Another company's service.
  Documento('V', 20, EncodeDate(2024, 4, 20), "3003", 49, {{5933000, "1.000,00", "0", "0", "0", "0", "15,00", 1708}});

  EXPECT_TRUE(Exporta(12, 3, 0, 202401).Arquivos.empty());
  const auto r = Exporta(12, 3, 1, 202401);
  ASSERT_EQ(Nomes(r.Arquivos), V{"PERDCOMP_0012_2024T02_R29.TXT"});
  // Item 1: 60 of 100 of a payment that withheld 50 -> 30; item 2: 40 of 100 -> 20.
  EXPECT_EQ(Linhas(r.Arquivos[0]), V{"R29" + std::string("11222333000181") + std::string(14, ' ') + "01042024" +
                                     "30062024" + "60746948000112" + "1708" + "0" + "0" + "00000000005000"});
  // Regime 0 from 2024-01: the same service at issue, in the first quarter; its payment not counted.
  Exec("update OKA_BASE_TEMPPARGER set BDTIPOAPURACAORETIR = 0 where BDCODEMP = 12");
  const auto q = Exporta(12, 3, 0, 202401);
  ASSERT_EQ(q.Arquivos.size(), 1u);
  EXPECT_EQ(Linhas(q.Arquivos[0])[0].substr(67, 14), "00000000010000");
  EXPECT_TRUE(Exporta(12, 3, 1, 202401).Arquivos.empty());

  // R42: the code stored as '0588' is the list's 588.
  const int m = Documento('V', 12, EncodeDate(2024, 5, 2), "3010", 49,
                          {{5933000, "1.500,00", "0", "0", "0", "0", "22,50", 588}});
  (void)m;
  const auto k = Exporta(12, 5, 0, 202405);
  ASSERT_EQ(Nomes(k.Arquivos), V{"PERDCOMP_0012_202405_R42.TXT"});
  EXPECT_EQ(Linhas(k.Arquivos[0]), V{"R42" + std::string("11222333000181") + std::string(14, ' ') + "2024" +
                                     "60746948000112" + "05" + "00000000002250"});
  Confere();
}

TEST_F(ExportacaoPerdcomp, InssRetidoS13ComObraECsllR36) {
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (2631, 'INSS retido', '2631')");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (2658, 'INSS obra', '2658')");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (5952, 'CSRF', '5952')");
  const int a = Documento('V', 12, EncodeDate(2024, 3, 4), "123456789012", 49, {{5933000, "10.000,00"}});
  Grava("OKA_EMP_TMOVSERDED", {{"BDCODEMP", 12}, {"BDCHAVE", a}, {"BDCODRECINSS", 2631},
                               {"BDRETINSS", Currency::Parse("1.100,00")}});
  const int b = Documento('V', 12, EncodeDate(2024, 3, 5), "77", 51, {{5933000, "5.000,00"}});
  Grava("OKA_EMP_TMOVSERDED", {{"BDCODEMP", 12}, {"BDCHAVE", b}, {"BDCODRECINSS", 2658},
                               {"BDRETINSS", Currency::Parse("550,00")}, {"BDCNO", std::string("900012345678")}});
  // A CPF participant is left out.
  const int c = Documento('V', 12, EncodeDate(2024, 3, 6), "78", 47, {{5933000, "5.000,00"}});
  Grava("OKA_EMP_TMOVSERDED", {{"BDCODEMP", 12}, {"BDCHAVE", c}, {"BDCODRECINSS", 2631},
                               {"BDRETINSS", Currency::Parse("550,00")}});
  const auto r = Exporta(12, 2, 0, 202403);
  ASSERT_EQ(Nomes(r.Arquivos), V{"PERDCOMP_S13_0012_032024.txt"});
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].substr(0, 30), "S130111222333000181202403" "0" "2631");
  EXPECT_EQ(l[0].substr(44, 9), "456789012");  // the last nine of a 12-digit number
  EXPECT_EQ(l[0].substr(64, 14), "11222333000181");
  EXPECT_EQ(l[1].substr(64, 14), "  123456789012");  // the 15-character document's digits

  Grava("OKA_EMP_TMOVSERRET", {{"BDCODEMP", 12}, {"BDCHAVE", a}, {"BDVLRCSOCIAL", Currency::Parse("100,00")},
                               {"BDCODRECCSOCIAL", 5952}});
  const auto s = Exporta(12, 4, 0, 202401);
  ASSERT_EQ(Nomes(s.Arquivos), V{"PERDCOMP_0012_2024T01_R36.TXT"});
  EXPECT_EQ(Linhas(s.Arquivos[0])[0].substr(47, 20), "60746948000112" "5952" "00");
  Confere();
}

TEST_F(ExportacaoPerdcomp, ReintegraPorNcmENotasS29S30ComFilialEDuasVezesIgual) {
  Exec("insert into TNCM (BDNCMPROD, BDNOMENCM, BDREINTEGRA) values (84212300, 'Filtros', 'TRUE')");
  Exec("insert into TNCM (BDNCMPROD, BDNOMENCM, BDREINTEGRA) values (39269090, 'Plásticos', 'FALSE')");
  Exec("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (1, 'Filtro de óleo')");
  Exec("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (2, 'Tampa plástica')");
  for (int e : {12, 13, 20})
    for (auto [p, n] : std::vector<std::pair<int, int>>{{1, 84212300}, {2, 39269090}})
      Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) values (" + std::to_string(e) + ", " +
           std::to_string(p) + ", " + std::to_string(n) + ")");
  auto Nota = [&](int prEmp, int prDia, const std::string& prNum, int prTipo, const std::string& prChave) {
    const int k = Documento('S', prEmp, EncodeDate(2024, 2, prDia), prNum, 45,
                            {{7101000, "1.000,00"}, {7101000, "600,00"}}, {{"BDMODELO", 55}, {"BDCHAVENFE", prChave}});
    // Two eligible lines (one with freight and insurance) and one that is not.
    Grava("OKA_EMP_TMOVPROSAI", {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", 1}, {"BDORDEMPRO", 1}, {"BDCODPROD", 1},
                                 {"BDVLRITEM", Currency::Parse("700,00")}, {"BDVLRFRETE", Currency::Parse("200,00")},
                                 {"BDVLRSEGURO", Currency::Parse("99,99")}});
    Grava("OKA_EMP_TMOVPROSAI", {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", 1}, {"BDORDEMPRO", 2}, {"BDCODPROD", 1},
                                 {"BDVLRITEM", Currency::Parse("300,00")}});
    Grava("OKA_EMP_TMOVPROSAI", {{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", 2}, {"BDORDEMPRO", 1}, {"BDCODPROD", 2},
                                 {"BDVLRITEM", Currency::Parse("600,00")}});
    DadosExportacao(prEmp, k, prTipo, "2401234567", "24012345678");
    return k;
  };
  const std::string cChaveA = "42240211222333000181550010000010011000010011";
  const std::string cChaveB = "42240211222333000262550010000010021000010029";
  Nota(12, 5, "1001", 0, cChaveA);
  Nota(13, 6, "1002", 0, cChaveB);  // the branch's note
  Nota(12, 7, "1003", 2, "42240211222333000181550010000010031000010030");
  Nota(20, 7, "9001", 0, "42240211444777000161550010000090011000090016");
  const auto r = Exporta(12, 6, 0, 202401);
  ASSERT_EQ(Nomes(r.Arquivos), (V{"PERDCOMP_000012_2024T01_S28.TXT", "PERDCOMP_000012_2024T01_S29_S30.TXT"}));
  // The three notes' eligible lines: 3 x 1,299.99.
  EXPECT_EQ(Linhas(r.Arquivos[0]), V{"S28" + std::string("11222333000181") + std::string(14, ' ') + "2024" + "1" +
                                     "84212300" + "00000000389997" + "00000000000389"});
  const auto l = Linhas(r.Arquivos[1]);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].substr(0, 3) + l[1].substr(0, 3) + l[2].substr(0, 3) + l[3].substr(0, 3), "S29S29S30S30");
  EXPECT_EQ(l[0].substr(32, 44), cChaveA);
  EXPECT_EQ(l[1].substr(32, 44), cChaveB);
  EXPECT_EQ(l[1].substr(3, 14), "11222333000181");
  EXPECT_EQ(l[1].substr(76, 14), "11222333000262");  // the branch issued it
  EXPECT_EQ(l[0].substr(142, 14), "00000000129999");
  EXPECT_EQ(l[2].substr(114, 23), "002401234567" "24012345678");
  const std::string wAntes = Bytes(r.Arquivos[0]) + Bytes(r.Arquivos[1]);
  const auto q = Exporta(12, 6, 0, 202401);
  EXPECT_EQ(Bytes(q.Arquivos[0]) + Bytes(q.Arquivos[1]), wAntes);
  Confere();
}

TEST_F(ExportacaoPerdcomp, DeletaRegistroSemLinhaNaoFalha) {
  EXPECT_NO_THROW(TOKA_EMP_TMOVSERPERDCOMPMGR::DeletaRegistro(nullptr, 12, 999));
  const int a = Documento('S', 12, EncodeDate(2024, 2, 10), "1001", 45, {{7101000, "15.000,00"}});
  DadosExportacao(12, a, 0, "123", "");
  TOKA_EMP_TMOVSERPERDCOMPMGR::DeletaRegistro(nullptr, 12, a);
  EXPECT_TRUE(FBanco.Conexao().ConsultaSQL("select 1 from OKA_EMP_TMOVSERPERDCOMP").empty());
  // The exit deleted on its screen takes its export data with it.
  DadosExportacao(12, a, 0, "123", "");
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  H->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = 12 and BDCHAVE = " + std::to_string(a));
  H->First();
  ASSERT_FALSE(H->Eof());
  H->Delete();
  EXPECT_TRUE(FBanco.Conexao().ConsultaSQL("select 1 from OKA_EMP_TMOVSERPERDCOMP").empty());
  Confere();
}

TEST_F(ExportacaoPerdcomp, ReintegraSemDadosDeExportacaoNemChaveDeAcessoFicaDeFora) {
  Exec("insert into TNCM (BDNCMPROD, BDNOMENCM, BDREINTEGRA) values (84212300, 'Filtros', 'TRUE')");
  Exec("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (1, 'Filtro de óleo')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD) values (12, 1, 84212300)");
  // An eligible note without export data, and one with export data but no access key.
  const int a = Documento('S', 12, EncodeDate(2024, 2, 5), "1001", 45, {{7101000, "1.000,00"}},
                          {{"BDMODELO", 55}, {"BDCHAVENFE", std::string("42240211222333000181550010000010011000010011")}});
  const int b = Documento('S', 12, EncodeDate(2024, 2, 6), "1002", 45, {{7101000, "1.000,00"}}, {{"BDMODELO", 55}});
  DadosExportacao(12, b, 0, "1", "2");
  for (int k : {a, b})
    Grava("OKA_EMP_TMOVPROSAI", {{"BDCODEMP", 12}, {"BDCHAVE", k}, {"BDORDEM", 1}, {"BDORDEMPRO", 1}, {"BDCODPROD", 1},
                                 {"BDVLRITEM", Currency::Parse("1.000,00")}});
  const auto r = Exporta(12, 6, 0, 202401);
  EXPECT_TRUE(r.Arquivos.empty());
  EXPECT_EQ(r.Mensagens, V{"Nenhum arquivo Exportado!"});
}

}  // namespace ExportacaoPerdcompTest_
}  // namespace escrita
