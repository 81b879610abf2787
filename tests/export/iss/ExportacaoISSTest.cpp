// The municipal ISS export over services saved through their managers (and by the scenario kit): the
// driver's routing of each company and month to its city's layout, its dates and names, the GISS
// Online and DEISS files against their layouts' structure, the Recife lines written by the database,
// the lot numbers, the single-layout path, another company's services in no file, a second run
// writing the same bytes, and the service ISS tables deleted with their entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "export/iss/uCamposISS.h"
#include "export/iss/uExportacaoBHISSMGR.h"
#include "export/iss/uExportacaoDEISSMGR.h"
#include "export/iss/uExportacaoGISSONLINEMGR.h"
#include "export/iss/uExportacaoBauhausMGR.h"
#include "export/iss/uExportacaoDSSNatalMGR.h"
#include "export/iss/uExportacaoISS.h"
#include "export/iss/uExportacaoISSSaoPauloMGR.h"
#include "export/iss/uExportacaoISSSefinnetDBMGR.h"
#include "export/iss/uObjExportacaoISS.h"
#include "export/iss/uExportacoesMunicipaisDBMGR.h"
#include "export/iss/uOKA_EMP_TEXPISS_LOTEDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaIss.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ExportacaoISSTest_ {

namespace fs = std::filesystem;
using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosIss : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosIss() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosIss() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

// The cities: one of each layout's system, and one of the database-written layout that is neither
// Recife nor Curitiba.
constexpr int cCidGiss = 3534401, cCidDeiss = 3304557, cCidRecife = 2611606, cCidOutra = 4314902, cCidBH = 3106200,
              cCidCuritiba = 4106902, cCidDir = 3303302, cCidDmsTe = 3170206, cCidSpeedGov = 5208707,
              cCidSimplissBlumenau = 4202404, cCidSimpliss = 4216602, cCidBetha = 4209102;

struct TServico {
  int Emp = 123;
  TDateTime Data;
  int Tiplan = 0;  // 0 issued, 1 received
  int Terceiro = 51;
  std::vector<const char*> Valores{"1000.00"};
  std::string Numero{};
  int Situacao = 0;
  const char* ISS = "0";
  int Atividade = 0;
  std::string Serie{"A1"};
  const char* Aliquota = nullptr;  // the items' ISS rate (none: 5 with ISS, else 0)
  int CidadeServico = 0;           // the city where the service was rendered (0: none)
  std::vector<const char*> Aliquotas{};  // one rate per item, in place of Aliquota
};

struct TOpcoes {
  int Tipo = 0;
  bool VlrAtvm = false;
  bool SoDeducoes = false;
  std::string Lote{};
  bool SemCidade = false;  // leave out the providers of the company's own city
  bool SemBlumenau = false;  // leave out the participants of Blumenau
  // The boxes of the cities' participants (São Paulo's and Recife's keep them when ticked).
  bool CkSaoPaulo = false, CkRecife = false, CkRio = false, CkParnamirim = false, CkSJC = false, CkGaspar = false;
  int BaseLegal = -1;  // the legal-basis combo's item (none: no combo)
  int Sefinnet = -1;    // the Sefinnet kind combo's item (none: no combo)
  bool SemRPA = false;  // leave out the service entries generated from payroll
  int ReducaoZ = -1;    // the Redução Z box (none: not given; 0 unticked, 1 ticked)
  std::string TipoDoc{}, Atividade{};  // the document type and activity of the coupons
  bool SemLuizAlves = false;
};

class ExportacaoISS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;
  TDialogosIss FDialogos;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FChave = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  // A service saved as the service screen saves it (the header, then its items); answers its key.
  int Servico(const TServico& s) {
    const int k = ++FChave;
    auto* H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVSER where 1 = 0");
    H->Append();
    int a = 0, m = 0, d = 0;
    DecodeDate(s.Data, a, m, d);
    Currency wTotal;
    for (const char* v : s.Valores) wTotal += Currency::Parse(v);
    for (const auto& [c, v] :
         TCampos{{"BDCODEMP", s.Emp}, {"BDCHAVE", k}, {"BDNUMDOCINI", s.Numero.empty() ? std::to_string(100 + k) : s.Numero},
                 {"BDCODTER", s.Terceiro}, {"BDDATAEMISSAO", s.Data}, {"BDDT_EXE_SERV", s.Data}, {"BDREFLAN", a * 100 + m},
                 {"BDTIPLAN", s.Tiplan}, {"BDCONDPGTO", 0}, {"BDCODSITNF", s.Situacao}, {"BDVALORNOTA", wTotal},
                 {"BDSERIE", s.Serie}})
      H->FieldByName(c).SetAsVariant(v);
    if (s.CidadeServico) H->FieldByName("BDCODCID").SetAsInteger(s.CidadeServico);
    H->Post();
    auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSERITENS where 1 = 0");
    int o = 0;
    for (const char* v : s.Valores) {
      I->Append();
      for (const auto& [c, x] :
           TCampos{{"BDCODEMP", s.Emp}, {"BDCHAVE", k}, {"BDORDEM", ++o}, {"BDCODNAT", s.Tiplan ? 1933000 : 5933000},
                   {"BDVLRCONTAB", Currency::Parse(v)}, {"BDBCISSSER", Currency::Parse(v)},
                   {"BDVLRISSSER", Currency::Parse(s.ISS)},
                   {"BDALIQREDISSSER", Currency::Parse(o <= static_cast<int>(s.Aliquotas.size()) ? s.Aliquotas[o - 1]
                                                       : s.Aliquota ? s.Aliquota : *s.ISS == '0' ? "0" : "5")}})
        I->FieldByName(c).SetAsVariant(x);
      if (s.Atividade) I->FieldByName("BDCODATVM").SetAsInteger(s.Atividade);
      I->Post();
    }
    return k;
  }
  void Cidade(int prCod, const std::string& prNome, int prUF, int prTipoExp) {
    Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (" + std::to_string(prCod) + ", '" +
         prNome + "', " + std::to_string(prUF) + ", " + std::to_string(prCod) + ") matching (BDCODCID)");
    Exec("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (" +
         std::to_string(prCod) + ", 202001, 0, " + std::to_string(prTipoExp) + ")");
  }
  void Empresa(int prCod, int prCidade, const std::string& prCNPJ) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDIMEMP, BDCODCONTYK) values (" +
         std::to_string(prCod) + ", 'Serviços Técnicos " + std::to_string(prCod) + " Ltda.', '" + prCNPJ + "', " +
         std::to_string(prCidade) + ", '12.345-6', 1)");
  }
  void Terceiro(int prCod, const std::string& prNome, const std::string& prDoc, int prCidade) {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS, BDCODCID, BDIMTER, BDCEPTER) values (" +
         std::to_string(prCod) + ", '" + prNome + "', '" + prDoc + "', 1058, " + std::to_string(prCidade) +
         ", '998877', '06010-000')");
  }
  void SetUp() override {
    char m[] = "/tmp/issteste.XXXXXX";
    FPasta = mkdtemp(m);
    Cidade(cCidGiss, "Osasco", 26, 1);
    Cidade(cCidDeiss, "Rio de Janeiro", 19, 11);
    Cidade(cCidRecife, "Recife", 17, 21);
    Cidade(cCidOutra, "Porto Alegre", 23, 21);
    Cidade(cCidBH, "Belo Horizonte", 13, 12);
    Cidade(cCidCuritiba, "Curitiba", 18, 21);
    Cidade(cCidDir, "Niterói", 19, 18);
    Cidade(cCidDmsTe, "Uberlândia", 13, 60);
    Cidade(cCidSpeedGov, "Goiânia", 9, 61);
    Cidade(cCidSimplissBlumenau, "Blumenau", 24, 17);
    Cidade(cCidSimpliss, "São José", 24, 17);
    Cidade(cCidBetha, "Joinville", 24, 3);
    Exec("insert into TESCRITORIO (BDCODESC, BDNOMEESC, BDCNPJESC) values (1, 'Escritório Contábil', '11.444.777/0001-61')");
    Exec("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT, BDCMCCONT, BDCODESC) values (1, 'Maria', "
         "'111.444.777-35', '55.667-8', 1)");
    Empresa(123, cCidGiss, "11.222.333/0001-81");
    Empresa(124, cCidGiss, "60.746.948/0001-12");
    Empresa(125, cCidOutra, "33.000.167/0001-01");
    Empresa(130, cCidDeiss, "11.444.777/0001-61");
    Empresa(140, cCidRecife, "07.526.557/0001-00");
    Empresa(150, cCidBH, "17.298.092/0001-30");
    Empresa(160, cCidCuritiba, "76.417.005/0001-86");
    Empresa(161, cCidCuritiba, "45.997.418/0001-53");
    Empresa(170, cCidDir, "04.252.011/0001-10");
    Empresa(171, cCidDir, "27.865.757/0001-02");
    Empresa(180, cCidDmsTe, "02.558.157/0001-62");
    Empresa(190, cCidSpeedGov, "01.838.723/0001-27");
    Empresa(200, cCidSimplissBlumenau, "82.845.322/0001-04");
    Empresa(201, cCidSimpliss, "83.169.623/0001-10");
    Empresa(210, cCidBetha, "84.712.074/0001-53");
    Terceiro(51, "Cliente Comércio de Peças S.A.", "33.000.167/0001-01", cCidGiss);
    Terceiro(52, "Ana D''Ávila", "390.533.447-05", cCidDeiss);
    Terceiro(53, std::string(100, 'N'), "86288366757", 0);
    Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM, BDALIQATVM) values (1, '01.07', 'Suporte', 2.5)");
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }

  struct TResultado {
    std::vector<std::string> Arquivos, Dialogos, Mensagens;
    std::string ErroLote;
  };
  TResultado Exporta(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim, const TOpcoes& o = TOpcoes()) {
    FDialogos.Mensagens.clear();
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados(prEmpresas);
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    wIni->SetData(prIni);
    auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
    wFim->SetData(prFim);
    auto* wPasta = new TEdit(&wTela);
    wPasta->SetText(FPasta.string());
    auto* wTipo = new TComboBox(&wTela);
    wTipo->Items()->Add("Ambos (emitidos/recebidos)");
    wTipo->Items()->Add("Somente emitidos");
    wTipo->Items()->Add("Somente recebidos");
    wTipo->SetItemIndex(o.Tipo);
    auto* wAtvm = new TCheckBox(&wTela);
    wAtvm->SetChecked(o.VlrAtvm);
    auto* wDed = new TCheckBox(&wTela);
    wDed->SetChecked(o.SoDeducoes);
    auto* wLista = new TInconsistencias_KVT(&wTela);
    auto* e = TExportacoesMunicipaisDBMGR::CreateMgr(&wTela);
    e->SetCodEmp(wEmp);
    e->SetDataIni(wIni);
    e->SetDataFim(wFim);
    e->SetArquivo(wPasta);
    e->SetTipoLanc(wTipo);
    e->CheckVlrISSAtvm = wAtvm;
    e->CheckBHISSSomenteDeducao = wDed;
    e->SetInconsistencias_KVT(wLista);
    auto* wSemCidade = new TCheckBox(&wTela);
    wSemCidade->SetChecked(o.SemCidade);
    e->ckNaoExpParticipantesCidade = wSemCidade;
    auto* wSemBlumenau = new TCheckBox(&wTela);
    wSemBlumenau->SetChecked(o.SemBlumenau);
    e->ckNaoExpParticipantesBlumenau = wSemBlumenau;
    auto Ck = [&](bool v) {
      auto* c = new TCheckBox(&wTela);
      c->SetChecked(v);
      return c;
    };
    e->ckNaoExpParticipantesSaoPaulo = Ck(o.CkSaoPaulo);
    e->ckNaoExpParticipantesRecife = Ck(o.CkRecife);
    e->ckNaoExpParticipantesRioJaneiro = Ck(o.CkRio);
    e->ckNaoExpParticipantesParnamirim = Ck(o.CkParnamirim);
    e->ckNaoExpParticipantesSaoJoseDosCampos = Ck(o.CkSJC);
    e->ckNaoExpParticipantesGaspar = Ck(o.CkGaspar);
    if (o.BaseLegal >= 0) {
      auto* b = new TComboBox(&wTela);
      b->Items()->Add("Serviços tomados");
      b->Items()->Add("Serviços tomados de construção civil");
      b->SetItemIndex(o.BaseLegal);
      e->cbBaseLegalISS = b;
    }
    if (o.Sefinnet >= 0) {
      auto* b = new TComboBox(&wTela);
      for (const char* i : {"DES", "GIF PJ", "GIF ST", "GIF AJUSTE", "GIF SS"}) b->Items()->Add(i);
      b->SetItemIndex(o.Sefinnet);
      e->cbTipoExportacao = b;
    }
    e->SetckNaoExpRPA(Ck(o.SemRPA));
    e->ckNaoExpParticipantesLuizAlves = Ck(o.SemLuizAlves);
    if (o.ReducaoZ >= 0) e->ckExpServRedZ = Ck(o.ReducaoZ == 1);
    auto Ed = [&](const std::string& t) {
      auto* x = new TEdit(&wTela);
      x->SetText(t);
      return x;
    };
    e->edTipoDoc = Ed(o.TipoDoc);
    e->edCODATVM = Ed(o.Atividade);
    TEdit* wLote = nullptr;
    if (!o.Lote.empty()) {
      wLote = new TEdit(&wTela);
      wLote->SetText(o.Lote);
      e->EditLote = wLote;
    }
    e->Execute();
    TResultado r{e->GetArquivosExp(), FDialogos.Mensagens, {}, e->GetErroLote()};
    for (const auto& i : wLista->Itens()) r.Mensagens.push_back(i.FMensagem);
    for (const std::string& a : r.Arquivos) {
      const auto p = teste::ProblemasArquivoIss(a);
      EXPECT_EQ(p, std::vector<std::string>{}) << a;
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
    std::vector<std::string> wProblemas;
    return teste::LinhasArquivoIss(p, wProblemas);
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  }
  static bool Contem(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
      if (x.find(s) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ExportacaoISS, UmaEmpresaTresMesesDaoTresArquivosGissSemAsNotasDeOutraEmpresa) {
  Servico({.Emp = 123, .Data = EncodeDate(2024, 1, 10), .Valores = {"1234.50"}, .Numero = "123"});
  Servico({.Emp = 123, .Data = EncodeDate(2024, 2, 11), .Valores = {"1000.00", "250.00"}});
  Servico({.Emp = 123, .Data = EncodeDate(2024, 3, 12), .Tiplan = 1, .Terceiro = 52});
  Servico({.Emp = 124, .Data = EncodeDate(2024, 1, 15), .Valores = {"9999.99"}, .Numero = "777"});
  const auto r = Exporta({123, 125}, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 3u);
  for (int m = 1; m <= 3; ++m)
    EXPECT_EQ(fs::path(r.Arquivos[m - 1]).filename().string(), "GISSONLINE_000123_20240" + std::to_string(m) + ".txt");
  EXPECT_EQ(r.Dialogos.back(), "3 arquivo(s) exportado(s)!");
  // The company of a city whose database-written layout is neither Recife's nor Curitiba's, once.
  int n = 0;
  for (const auto& x : r.Mensagens) n += x == "Empresa: 125. Cidade não possui tipo exportação de ISS vinculado.";
  EXPECT_EQ(n, 1);
  const auto l1 = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_EQ(l1[0].substr(0, 11), "C0000000123");
  EXPECT_EQ(l1[0].substr(42, 12), "000000123450");
  EXPECT_EQ(l1[0].substr(31, 10), "10/01/2024");
  EXPECT_EQ(Linhas(r.Arquivos[1])[0].substr(42, 12), "000000125000");
  for (const auto& a : r.Arquivos) EXPECT_EQ(Bytes(a).find("0000000777"), std::string::npos);
  const std::string wAntes = Bytes(r.Arquivos[2]);
  const auto r2 = Exporta({123, 125}, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31));
  EXPECT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[2]), wAntes);
  Confere();
}

TEST_F(ExportacaoISS, SemEmpresaNoPeriodoNadaAExportar) {
  const auto r = Exporta({999}, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
  EXPECT_EQ(r.Dialogos, std::vector<std::string>{"Nenhum dado a ser exportado!"});
  EXPECT_TRUE(r.Arquivos.empty());
}

TEST_F(ExportacaoISS, DatasDoItemENomesEEmpresasDoMes) {
  TComponent wTela(nullptr);
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(EncodeDate(2024, 1, 15));
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(EncodeDate(2024, 3, 10));
  auto* wPasta = new TEdit(&wTela);
  wPasta->SetText("/tmp/ISS");
  auto* e = TExportacoesMunicipaisDBMGR::CreateMgr(&wTela);
  e->SetDataIni(wIni);
  e->SetDataFim(wFim);
  const std::vector<TDadosISS> wItens{{11, 1, 0, 202401, 0}, {11, 2, 0, 202401, 0}, {11, 1, 0, 202402, 0}};
  TObjExpMunicipal o;
  o.FDadosISSExp = &wItens;
  o.FArquivo = wPasta;
  e->SetComponentes(o);
  struct {
    const char* Ref;
    const char* Ini;
    const char* Fim;
  } const cCasos[] = {{"202401", "'2024-01-15'", "'2024-01-31'"},
                      {"202402", "'2024-02-01'", "'2024-02-29'"},
                      {"202403", "'2024-03-01'", "'2024-03-10'"}};
  for (const auto& c : cCasos) {
    e->FRefAtu = c.Ref;
    e->SetDataIniFin();
    EXPECT_EQ(e->FDataIni, c.Ini) << c.Ref;
    EXPECT_EQ(e->FDataFin, c.Fim) << c.Ref;
  }
  e->FRefAtu = "202401";
  EXPECT_EQ(e->GetWhereInEmp(), "(1, 2)");
  e->FRefAtu = "202405";
  EXPECT_EQ(e->GetWhereInEmp(), "(0)");
  e->FEmpAtu = "45";
  EXPECT_EQ(e->GetNomeArquivo("DEISS", "txt", false), "/tmp/ISS/DEISS_000045_202405.txt");
  e->SetFreeComponentes();
}

TEST_F(ExportacaoISS, LinhasGissPorTipoDeRegistro) {
  Servico({.Emp = 123, .Data = EncodeDate(2024, 3, 1), .Valores = {"1500.00"}, .Numero = "12345678901234"});
  Servico({.Emp = 123, .Data = EncodeDate(2024, 3, 2), .Valores = {"700.00"}, .Numero = "55", .Situacao = 2});
  Servico({.Emp = 123, .Data = EncodeDate(2024, 3, 3), .Tiplan = 1, .Terceiro = 52, .Numero = "66", .Atividade = 1});
  Servico({.Emp = 123, .Data = EncodeDate(2024, 3, 4), .Tiplan = 1, .Terceiro = 51, .Numero = "67"});
  const auto r = Exporta({123}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 4u);
  // Issued to a company: the last ten characters of a long number; the cancelled one ends at "1".
  EXPECT_EQ(l[0].substr(1, 10), "5678901234");
  EXPECT_EQ(l[0].substr(64, 2), "2S");
  EXPECT_EQ(l[1].size(), 65u);
  EXPECT_EQ(l[1].substr(64, 1), "1");
  // Received: a punctuated CPF is an individual ("2"), a CNPJ a company ("1"); the activity 01.07 is
  // written by its digits, blank-filled on the left.
  EXPECT_EQ(l[2].substr(0, 1), "T");
  EXPECT_EQ(l[2].substr(54, 1), "2");
  EXPECT_EQ(l[2].substr(44, 10), "      0107");
  EXPECT_EQ(l[3].substr(54, 1), "1");
  EXPECT_TRUE(Contem(r.Mensagens, "documento: 67 - Documento sem atividade municipal informada."));
  Confere();
}

TEST_F(ExportacaoISS, DeissMesVazioNotasEItensOpcaoDaAtividade) {
  Grava("OKA_BASE_TTABTREC", {{"BDCODTPREC", 6}, {"BDDESCRICAO", "Fora do município"}, {"BDCODEXPTPREC", "F"}});
  const int k = Servico({.Emp = 130, .Data = EncodeDate(2024, 4, 5), .Terceiro = 53,
                         .Valores = {"1000.00", "200.00", "300.00"}, .Numero = "901", .Atividade = 1});
  Grava("OKA_EMP_TMOVSERDEISS", {{"BDCODEMP", 130}, {"BDCHAVE", k}, {"BDCODTPREC", 6}});
  Servico({.Emp = 124, .Data = EncodeDate(2024, 4, 5), .Numero = "902"});
  const auto r = Exporta({130}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), {.VlrAtvm = true});
  ASSERT_EQ(r.Arquivos.size(), 2u);
  EXPECT_FALSE(Contem(r.Mensagens, "Sem movimento"));
  const auto v = Linhas(r.Arquivos[0]);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], "'3','H','11444777000161',2024,03,0,556678,'11444777000161',123456");
  EXPECT_EQ(v[1], "'3','N','','E','N',0,/ /,'0',00.00,'Z','','',''");
  EXPECT_EQ(v[5], "'3','T',0,0,0.00,0.00,0.00,0,0.00,0.00");
  const auto a = Linhas(r.Arquivos[1]);
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a[1], "'3','N','A1','E','N',901,05/04/2024,'86288366757',1500.00,'F','" + std::string(85, 'N') + "','',''");
  EXPECT_EQ(a[2], "'3','I',0107,1000.00,0.00,2.5000,25.00");
  EXPECT_EQ(a[3], "'3','I',0107,200.00,0.00,2.5000,5.00");
  EXPECT_EQ(a[5], "'3','T',1,1,1500.00,37.50,37.50,0,0.00,0.00");
  EXPECT_TRUE(Contem(r.Mensagens, "Participante: 53. Cidade não informada!"));
  Confere();
}

TEST_F(ExportacaoISS, RecifeLinhasDoBancoEMesSemLinhasSemArquivo) {
  Servico({.Emp = 140, .Data = EncodeDate(2024, 3, 5), .Valores = {"1000.00"}, .Numero = "31"});
  Servico({.Emp = 140, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 52, .Valores = {"80.00"}, .Numero = "32"});
  const auto r = Exporta({140}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "RPS_000140_202403.txt");
  EXPECT_EQ(Linhas(r.Arquivos[0]), (std::vector<std::string>{"RPS|E|31|A1|05/03/2024|1000.00|33000167000101|0",
                                                             "RPS|R|32|A1|06/03/2024|80.00|39053344705|0"}));
  EXPECT_FALSE(fs::exists(FPasta / "RPS_000140_202404.txt"));
}

TEST_F(ExportacaoISS, LoteGravadoPorTipoEEmpresaESubstituido) {
  auto Roda = [&](TListaLote& l, int prLote) {
    std::vector<std::string> s;
    for (const auto& [k, d] : l.Itens()) s.push_back(d.GetSqlUpdateOrInsert(prLote, 202403));
    std::unique_ptr<TOKA_EMP_TEXPISS_LOTEMGR> m(TOKA_EMP_TEXPISS_LOTEMGR::CreateMgr(nullptr, false));
    return m->Executa_Script(s);
  };
  TListaLote l;
  l.Registra(18, 45);
  l.Registra(18, 45);
  l.Registra(60, 45);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Itens()[0].first, "18-45");
  EXPECT_EQ(Roda(l, 7), "");
  TListaLote l2;
  l2.Registra(18, 45);
  EXPECT_EQ(Roda(l2, 8), "");
  std::vector<std::string> w;
  for (const auto& x : FBanco.Conexao().ConsultaSQL(
           "select BDCODTIPOISS, BDCODEMP, BDLOTE, BDREFERENCIA from OKA_EMP_TEXPISS_LOTE order by 1"))
    w.push_back(x[0].AsString() + "," + x[1].AsString() + "," + x[2].AsString() + "," + x[3].AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"18,45,8,202403", "60,45,7,202403"}));
}

TEST_F(ExportacaoISS, ArquivoUnicoDoDeissRecusaEmpresaDeOutraCidade) {
  TComponent wTela(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({123});
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(EncodeDate(2024, 3, 31));
  auto* wLista = new TInconsistencias_KVT(&wTela);
  auto* e = TExportacaoDEISSMGR::CreateMgr(&wTela);
  e->SetCodEmp(wEmp);
  e->SetDataFim(wFim);
  e->SetInconsistencias_KVT(wLista);
  e->SetTipoVincISS(tvcDEISS);
  e->ExecuteArquivoUnico();
  ASSERT_EQ(wLista->Count(), 1);
  EXPECT_EQ(wLista->Items(0).FMensagem, "A cidade da empresa 123 - Serviços Técnicos 123 Ltda. não pertence a esse ISS!");
  EXPECT_EQ(FDialogos.Mensagens.back(), "Não há dados para exportar!");
}

TEST_F(ExportacaoISS, ServicoDoCenarioExportadoEExcluidoSemDeixarTabelasDeIss) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Exec("update TEMPRESAS set BDCODCID = " + std::to_string(cCidGiss) + " where BDCODEMP = 7");
  const auto d = teste::TCenarioLivros::ServicoPrestadoPadrao();
  c.Grava(d);
  Confere();
  const auto r = Exporta({7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(42, 12), "000000150000");
  Grava("OKA_EMP_TMOVSERDEISS", {{"BDCODEMP", 7}, {"BDCHAVE", d.Chave}, {"BDCODTPREC", 1}});
  Grava("OKA_EMP_TMOVSERDEDISS", {{"BDCODEMP", 7}, {"BDCHAVE", d.Chave}, {"BDORDEM", 1}, {"BDTIPODEDUCAO", 0},
                                  {"BDVLRBRUTO", Currency::Parse("100")}});
  c.Exclui(d);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSERDEISS").AsInt64Def(), 0);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSERDEDISS").AsInt64Def(), 0);
  Confere();
}

TEST(CamposISS, FormasDosValores) {
  EXPECT_EQ(iss::Valor2(Currency::Parse("-1234.5")), "-1234.50");
  EXPECT_EQ(iss::Valor2(Currency::Parse("1234567.891")), "1234567.89");
  EXPECT_EQ(iss::Valor2(Currency()), "0.00");
  EXPECT_EQ(iss::Centavos(Currency::Parse("1234.5"), 12), "000000123450");
  EXPECT_EQ(TExportacaoGISSONLINEMGR::TrataCampo("123", 10, '0'), "0000000123");
  EXPECT_EQ(iss::BrancosDireita("Ação", 6), "Ação  ");
  EXPECT_EQ(iss::TipoDocumento("390.533.447-05"), 'F');
  EXPECT_EQ(fFormataFloatStr(Currency::Parse("1234567.891")), "1234567.89");
  EXPECT_EQ(fFormataCampoFloatExportacao("1.234,56"), "1234.56");
}


TEST_F(ExportacaoISS, BeloHorizonteItensDeducoesSeriesEParticipante) {
  const int k1 = Servico({.Emp = 150, .Data = EncodeDate(2024, 3, 5), .Terceiro = 0,
                          .Valores = {"1000.00", "200.00", "300.00"}, .Numero = "71", .Serie = "001", .Aliquota = "0.05"});
  for (int o : {1, 2})
    Grava("OKA_EMP_TMOVSERDEDISS", {{"BDCODEMP", 150}, {"BDCHAVE", k1}, {"BDORDEM", o}, {"BDCODTER", 51},
                                    {"BDTIPODEDUCAO", 0}, {"BDNRDOCDED", "D" + std::to_string(o)},
                                    {"BDDATAEMISSAO", EncodeDate(2024, 3, 1)}, {"BDVLRBRUTO", Currency::Parse("100")},
                                    {"BDVLRMATDED", Currency::Parse("40")}, {"BDALIQDED", Currency::Parse("5")},
                                    {"BDTIPOREC", 0}});
  Servico({.Emp = 150, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 52, .Valores = {"80.00", "20.00"},
           .Numero = "72", .Serie = "1000"});
  const auto r = Exporta({150}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "BHISS_000150_202403.txt");
  const auto l = Linhas(r.Arquivos[0]);
  std::string wLetras;
  for (const auto& x : l) wLetras += x.substr(0, 1);
  // Each deduction once, after the entry's first E line.
  EXPECT_EQ(wLetras, "HEDDEERR");
  EXPECT_EQ(l[0], "H|123456|17298092000130|VERSÃO300");
  auto Campo = [](const std::string& x, int n) {
    size_t a = 0;
    for (int i = 0; i < n; ++i) a = x.find('|', a) + 1;
    return x.substr(a, x.find('|', a) - a);
  };
  EXPECT_EQ(Campo(l[1], 5), "29");
  EXPECT_EQ(Campo(l[1], 16), "5.00");
  EXPECT_EQ(Campo(l[1], 22), "DIVERSOS");
  EXPECT_EQ(Campo(l[6], 4), "0");
  EXPECT_EQ(Campo(l[2], 6), "D1");
  const auto d = Exporta({150}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.SoDeducoes = true});
  ASSERT_EQ(d.Arquivos.size(), 1u);
  wLetras.clear();
  for (const auto& x : Linhas(d.Arquivos[0])) wLetras += x.substr(0, 1);
  EXPECT_EQ(wLetras, "HDD");
  const auto s = Exporta({150}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 2});
  ASSERT_EQ(s.Arquivos.size(), 1u);
  wLetras.clear();
  for (const auto& x : Linhas(s.Arquivos[0])) wLetras += x.substr(0, 1);
  EXPECT_EQ(wLetras, "HRR");
  Confere();
}

TEST_F(ExportacaoISS, CuritibaSegundaEmpresaDoMesRecusadaSemSobrescrever) {
  Servico({.Emp = 160, .Data = EncodeDate(2024, 3, 5), .Numero = "41"});
  Servico({.Emp = 161, .Data = EncodeDate(2024, 3, 5), .Numero = "42"});
  const auto r = Exporta({160, 161}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "PMC_03_2024.txt");
  EXPECT_EQ(Linhas(r.Arquivos[0]), std::vector<std::string>{"PMC|E|41|A1|05/03/2024|1000.00|33000167000101|0"});
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 161. O arquivo PMC_03_2024.txt do mês já foi gravado para a empresa 160"));
}

TEST_F(ExportacaoISS, ValorNegativoEmCampoSemSinalRecusaOArquivoDoMes) {
  Servico({.Emp = 123, .Data = EncodeDate(2024, 3, 5), .Valores = {"-50.00"}, .Numero = "81"});
  Servico({.Emp = 123, .Data = EncodeDate(2024, 4, 5), .Numero = "82"});
  const auto r = Exporta({123}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "GISSONLINE_000123_202404.txt");
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 123, documento: 81 - valor negativo em BDVLRCONTAB"));
  EXPECT_FALSE(fs::exists(FPasta / "GISSONLINE_000123_202403.txt"));
}

TEST(SeriesBH, PorModelo) {
  EXPECT_EQ(TExportacaoBHISSMGR::GetSeriePorModelo("25", "E"), 29);
  EXPECT_EQ(TExportacaoBHISSMGR::GetSeriePorModelo("7", "R"), 1);
  EXPECT_EQ(TExportacaoBHISSMGR::GetSeriePorModelo("X", "E"), 0);
}

// A file object of two fields, named by the company's CNPJ and the file number.
class TArquivoIssDuasColunas : public TExportacaoISS {
public:
  using TExportacaoISS::TExportacaoISS;
  int Exportar() override {
    TExportacaoISS::Exportar();
    FStatusExportacao = "OK";
    for (Dados().First(); !Dados().Eof(); Dados().Next())
      FArquivoTXT.push_back(Dados().AsString("NOME") + ";" + fFormataFloatStr(Dados().AsCurrency("VALOR")));
    int e = 0;
    pProcessoSalvarArquivo(e);
    if (e) FStatusExportacao = "ERRO";
    return e;
  }

protected:
  std::string fRetornaNomeArquivo() override { return CNPJEmpresa() + "_" + std::to_string(NumeroArquivo()) + ".txt"; }
  void pCarregaEstrutura(TClientDataSet& d) override {
    d.AddFieldDef("NOME", ftString, 60);
    d.AddFieldDef("VALOR", ftCurrency);
  }
};

TEST(ArquivoISS, AdotaDadosPelosNomesEGravaNaPastaOuNoCaminho) {
  TComponent wDono(nullptr);
  auto Dados = [](std::vector<std::pair<std::string, TFieldType>> c) {
    auto* d = new TClientDataSet(nullptr);
    for (auto& [n, t] : c) d->AddFieldDef(n, t, t == ftString ? 60 : 0);
    d->CreateDataSet();
    return std::unique_ptr<TClientDataSet>(d);
  };
  {
    auto* a = new TArquivoIssDuasColunas(&wDono, "11.222.333/0001-81", 3534401);
    auto d = Dados({{"valor", ftCurrency}, {"nome", ftString}});
    a->Inicializa(d.get());
    d->Append();
    d->SetValue("NOME", Variant(std::string("Açaí")));
    d->SetValue("VALOR", Variant(Currency::Parse("-1234.5")));
    d->Post();
    char m[] = "/tmp/arqiss.XXXXXX";
    const fs::path p = mkdtemp(m);
    a->Caminho = (p / "sub").string();
    a->SetNumeroArquivo(3);
    EXPECT_EQ(a->Exportar(), 0);
    EXPECT_EQ(a->StatusExportacao(), "OK");
    EXPECT_EQ(a->CaminhoCompletoArquivoSalvo(), (p / "sub" / "11222333000181_3.txt").string());
    std::ifstream f(a->CaminhoCompletoArquivoSalvo(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "Açaí;-1234.50\r\n");  // UTF-8
    a->Caminho = (p / "outra" / "lote.txt").string();
    EXPECT_EQ(a->Exportar(), 0);
    EXPECT_TRUE(fs::exists(p / "outra" / "lote.txt"));
    fs::remove_all(p);
  }
  struct {
    std::vector<std::pair<std::string, TFieldType>> Campos;
    const char* Mensagem;
  } const cRecusas[] = {
      {{{"NOME", ftString}, {"VALOR", ftCurrency}, {"EXTRA", ftInteger}}, "Número de campos da exportação de ISS não está correto!"},
      {{{"NOME", ftString}, {"TOTAL", ftCurrency}}, "Campo \"VALOR\" da exportação de ISS não encontrado!"}};
  for (const auto& c : cRecusas) {
    auto d = Dados(c.Campos);
    auto a = std::make_unique<TArquivoIssDuasColunas>(nullptr, "", 0);
    try {
      a->Inicializa(d.get());
      ADD_FAILURE() << c.Mensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.Mensagem);
    }
  }
  auto a = std::make_unique<TArquivoIssDuasColunas>(nullptr, "", 0);
  a->Inicializa(nullptr);
  try {
    a->pAtribuiDadosClientDataSet(nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Dados da exportação de ISS não pode ser nil!");
  }
}


// ---- the XML lots

using teste::estrutura_iss::Filhos;

std::vector<std::string> Textos(const TXMLX_Node* prNo, std::string_view prNome) {
  std::vector<std::string> w;
  for (const TXMLX_Node* n : prNo->GetListNodes(prNome)) w.push_back(n->FValue);
  return w;
}

TEST(ArquivoDIR, ItemDaListaDeServicos) {
  struct {
    const char* Codigo;
    const char* Item;
  } const cCasos[] = {{"7.02", "702"}, {"17.01", "1701"}, {"01.05", "105"}, {"", "0"}, {"123456", "3456"}};
  for (const auto& c : cCasos) EXPECT_EQ(TExportacaoDIR::ItemListaServico(c.Codigo), c.Item) << c.Codigo;
  struct {
    const char* Nome;
    const char* Arquivo;
  } const cNomes[] = {{"A/B LTDA", "A_B LTDA"}, {"..", "_"}, {"C:\\x*y?", "C__x_y_"}, {"Açaí ME", "Açaí ME"}};
  for (const auto& c : cNomes) EXPECT_EQ(TExportacaoDMSTe::NomeParaArquivo(c.Nome), c.Arquivo) << c.Nome;
}

TEST_F(ExportacaoISS, DirMesVazioEItensComRetencoesRepartidas) {
  Exec("update TTERCEIRO set BDLOGRTER = 'Rua', BDENDTER = 'das Flores', BDNUMTER = '12', BDEMAILTER = 'ana@ex.com.br' "
       "where BDCODTER = 52");
  Exec("update TTERCEIRO set BDFONETER = '1133334444' where BDCODTER = 51");
  // Without entries in February the lot is still written, empty.
  const auto v = Exporta({170}, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), {.Lote = "7"});
  ASSERT_EQ(v.Arquivos.size(), 1u) << ::testing::PrintToString(v.Mensagens) << ::testing::PrintToString(v.Dialogos);
  const std::string wHoje = FormatDateTime("yyyymmdd", Now());
  EXPECT_EQ(fs::path(v.Arquivos[0]).filename().string(), wHoje + "04252011000110" + "0000000007dir.xml");
  TXMLX_Doc x;
  x.LoadFromFile(v.Arquivos[0]);
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("QuantidadeDir"), "0");
  EXPECT_EQ(x.FNode->GetFirstNodeName("ListaDir")->ChildCount(), 0);

  const int k = Servico({.Emp = 170, .Data = EncodeDate(2024, 3, 15), .Tiplan = 1, .Terceiro = 52,
                         .Valores = {"1000.00", "200.00", "300.00"}, .Numero = "501", .ISS = "10.00", .Atividade = 1,
                         .CidadeServico = cCidDir});
  Grava("OKA_EMP_TMOVSERRET", {{"BDCODEMP", 170}, {"BDCHAVE", k}, {"BDVLRPIS", Currency::Parse("9.75")},
                               {"BDVLRCOFINS", Currency::Parse("45")}, {"BDVLRINSS", Currency::Parse("165")},
                               {"BDVLRIR", Currency::Parse("22.5")}, {"BDVLRCSOCIAL", Currency::Parse("15")},
                               {"BDISSRET", Currency::Parse("75")}});
  Grava("OKA_EMP_TMOVSERDIR", {{"BDCODEMP", 170}, {"BDCHAVE", k}, {"BDCODTIPODIR", 3}});
  Exec("update OKA_EMP_TMOVSER set BDDESCONTONOTA = 30 where BDCODEMP = 170 and BDCHAVE = " + std::to_string(k));
  // A company provider, item base 0 and no ISS; a note of value 0 and a provider without city are
  // left out, each named; another company's entry is in no file.
  const int k2 = Servico({.Emp = 170, .Data = EncodeDate(2024, 3, 16), .Tiplan = 1, .Terceiro = 51, .Valores = {"1250.00"},
                          .Numero = "502", .CidadeServico = cCidDir});
  Exec("update OKA_EMP_TMOVSERITENS set BDBCISSSER = 0 where BDCODEMP = 170 and BDCHAVE = " + std::to_string(k2));
  Servico({.Emp = 170, .Data = EncodeDate(2024, 3, 17), .Tiplan = 1, .Terceiro = 51, .Valores = {"0.00"}, .Numero = "503",
           .CidadeServico = cCidDir});
  Servico({.Emp = 170, .Data = EncodeDate(2024, 3, 18), .Tiplan = 1, .Terceiro = 53, .Numero = "504", .CidadeServico = cCidDir});
  Servico({.Emp = 170, .Data = EncodeDate(2024, 3, 18), .Tiplan = 0, .Numero = "505", .CidadeServico = cCidDir});
  Servico({.Emp = 171, .Data = EncodeDate(2024, 3, 18), .Tiplan = 1, .Terceiro = 51, .Numero = "777", .CidadeServico = cCidDir});
  const auto r = Exporta({170}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Lote = "8"});
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 170, documento: 503 - não exportado no DIR: valor da nota zero"));
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 170, documento: 504 - não exportado no DIR: cidade do participante não encontrada"));
  x.LoadFromFile(r.Arquivos[0]);
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("NumeroLote"), "8");
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("QuantidadeDir"), "4");
  const auto wDirs = x.FNode->GetListNodes("InfDir");
  ASSERT_EQ(wDirs.size(), 4u);
  EXPECT_EQ(Textos(x.FNode, "Numero").size(), 7u);  // four Dir and the street number of the first three
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wDirs[i]->GetFirstNodeValueByName_Str("Numero"), "501");
    EXPECT_EQ(wDirs[i]->GetFirstNodeValueByName_Str("Tipo"), "3");
  }
  // The shares 0.67, 0.13 and 0.20, each product rounded to two places.
  EXPECT_EQ(Textos(x.FNode, "ValorPis"), (std::vector<std::string>{"6.53", "1.27", "1.95"}));
  EXPECT_EQ(Textos(x.FNode, "ValorIssRetido"), (std::vector<std::string>{"50.25", "9.75", "15.00", "0.00"}));
  EXPECT_EQ(Textos(x.FNode, "ValorInss"), (std::vector<std::string>{"110.55", "21.45", "33.00"}));
  EXPECT_EQ(Textos(x.FNode, "DescontoIncondicionado"), (std::vector<std::string>{"20.10", "3.90", "6.00"}));
  EXPECT_EQ(Textos(x.FNode, "IssRetido"), (std::vector<std::string>{"1", "1", "1", "2"}));
  EXPECT_EQ(Textos(x.FNode, "ValorIss"), (std::vector<std::string>{"10.00", "10.00", "10.00", "0.00"}));
  EXPECT_EQ(Textos(x.FNode, "Aliquota"), (std::vector<std::string>{"5.00", "5.00", "5.00", "0.00"}));
  EXPECT_EQ(Textos(x.FNode, "ValorLiquido"), (std::vector<std::string>{"1000.00", "200.00", "300.00"}));
  EXPECT_TRUE(Textos(x.FNode, "ValorDeducoes").empty());
  EXPECT_EQ(wDirs[0]->GetFirstNodeValueByName_Str("DataEmissao"), "2024-03-15T00:00:01");
  EXPECT_EQ(wDirs[0]->GetFirstNodeValueByName_Str("Competencia"), "2024-03");
  EXPECT_EQ(wDirs[0]->GetFirstNodeValueByName_Str("ItemListaServico"), "107");
  EXPECT_EQ(wDirs[3]->GetFirstNodeValueByName_Str("ItemListaServico"), "0");
  EXPECT_EQ(wDirs[0]->GetFirstNodeName("CpfCnpj")->GetNodeValueByName_Str("Cpf"), "39053344705");
  EXPECT_EQ(wDirs[3]->GetFirstNodeName("CpfCnpj")->GetNodeValueByName_Str("Cnpj"), "33000167000101");
  EXPECT_EQ(wDirs[0]->GetFirstNodeName("Endereco")->GetNodeValueByName_Str("Endereco"), "Rua das Flores");
  EXPECT_EQ(Filhos(wDirs[0]->GetFirstNodeName("Contato")), std::vector<std::string>{"Email"});
  EXPECT_EQ(Filhos(wDirs[3]->GetFirstNodeName("Contato")), std::vector<std::string>{"Telefone"});
  EXPECT_EQ(wDirs[0]->GetFirstNodeName("Servico")->GetNodeValueByName_Str("CodigoPais"), "1058");
  // Items without municipal activity are warned about, the file is still written.
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 170, referência 03/2024, documento de número \"502\". Atividade municipal \"0\" "
                                  "inválida! (serviços tomados)"));
  const std::string wBytes = Bytes(r.Arquivos[0]);
  EXPECT_EQ(wBytes.find("777"), std::string::npos);
  EXPECT_EQ(wBytes.find("505"), std::string::npos);
  const auto r2 = Exporta({170}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Lote = "8"});
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[0]), wBytes);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDLOTE from OKA_EMP_TEXPISS_LOTE where BDCODTIPOISS = 18 and BDCODEMP = 170")
                .AsInt64Def(),
            8);
  Confere();
}

TEST_F(ExportacaoISS, DirDoServicoTomadoDoCenario) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Exec("update TEMPRESAS set BDCODCID = " + std::to_string(cCidDir) + ", BDCNPJEMP = '04.252.011/0001-10' where BDCODEMP = 7");
  auto d = teste::TCenarioLivros::ServicoTomadoPadrao();
  c.Grava(d);
  Exec("update OKA_EMP_TMOVSER set BDCODCID = " + std::to_string(cCidDir) + " where BDCODEMP = 7");
  Exec("update TTERCEIRO set BDCODCID = " + std::to_string(cCidGiss) + " where BDCODCID is null");
  Confere();
  // The kit's provider has no country: the entry is left out, named.
  const auto f = Exporta({7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Lote = "1"});
  EXPECT_EQ(f.Mensagens, std::vector<std::string>{"Empresa: 7, documento: 35 - não exportado no DIR: país do participante não "
                                                  "encontrado."});
  Exec("update TTERCEIRO set BDCODPAIS = 1058 where BDCODPAIS is null");
  const auto r = Exporta({7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Lote = "1"});
  ASSERT_EQ(r.Arquivos.size(), 1u);
  TXMLX_Doc x;
  x.LoadFromFile(r.Arquivos[0]);
  EXPECT_EQ(Textos(x.FNode, "ValorServicos"), (std::vector<std::string>{"1000.00", "500.00"}))
      << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(Textos(x.FNode, "Numero")[0], "35");
  Confere();
}

TEST_F(ExportacaoISS, DmsTeMesVazioCanceladaAliquotasETipoDeLancamento) {
  Exec("update TTERCEIRO set BDFONETER = '(11) 3333-4444', BDDDDTER = '11', BDLOGRTER = 'Rua' where BDCODTER = 51");
  Exec("update TEMPRESAS set BDNOMEMP = 'A/B LTDA' where BDCODEMP = 180");
  const auto v = Exporta({180}, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), {.Lote = "7"});
  ASSERT_EQ(v.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(v.Arquivos[0]), FPasta / "000180_A_B LTDA_202402_7.xml");
  TXMLX_Doc x;
  x.LoadFromFile(v.Arquivos[0]);
  EXPECT_EQ(Filhos(x.FNode->GetFirstNodeName("servicosTomados")), std::vector<std::string>{"servicoTomado"});
  EXPECT_EQ(Filhos(x.FNode->GetFirstNodeName("servicoTomado")), std::vector<std::string>{"dmsSemMovimento"});
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("imRemetente"), "12.345-6");
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("imTomador"), "12.345-6");

  const int k = Servico({.Emp = 180, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 51,
                         .Valores = {"1000.00", "500.00"}, .Numero = "601", .ISS = "25.00", .CidadeServico = cCidDmsTe,
                         .Aliquotas = {"2", "5"}});
  Servico({.Emp = 180, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 52, .Valores = {"1200.00", "300.00"},
           .Numero = "602", .Situacao = 2, .ISS = "15.00", .Aliquota = "5"});
  Exec("update OKA_EMP_TMOVSER set BDDATACANC = '2024-03-20' where BDNUMDOCINI = '602'");
  Grava("OKA_EMP_TMOVSERDED", {{"BDCODEMP", 180}, {"BDCHAVE", k}, {"BDVLRMATERIAIS", Currency::Parse("120")}});
  Servico({.Emp = 180, .Data = EncodeDate(2024, 3, 7), .Tiplan = 0, .Numero = "603"});
  Servico({.Emp = 124, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Numero = "777"});
  const auto r = Exporta({180}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 2, .Lote = "7"});
  ASSERT_EQ(r.Arquivos.size(), 1u);
  x.LoadFromFile(r.Arquivos[0]);
  EXPECT_EQ(Textos(x.FNode, "numero"), (std::vector<std::string>{"601", "602"}));
  EXPECT_EQ(Textos(x.FNode, "status"), (std::vector<std::string>{"N", "C"}));
  EXPECT_EQ(Textos(x.FNode, "dataCancelamento"), std::vector<std::string>{"2024-03-20"});
  EXPECT_EQ(Textos(x.FNode, "dataEmissao"), (std::vector<std::string>{"2024-03-05", "2024-03-06"}));
  EXPECT_EQ(Textos(x.FNode, "aliquota"), (std::vector<std::string>{"0.00", "5.00"}));
  EXPECT_EQ(Textos(x.FNode, "valorTotal"), (std::vector<std::string>{"1500.00", "1500.00"}));
  EXPECT_EQ(Textos(x.FNode, "valorISS"), (std::vector<std::string>{"50.00", "30.00"}));
  EXPECT_EQ(Textos(x.FNode, "valorDeducao"), (std::vector<std::string>{"120.00", "0.00"}));
  EXPECT_EQ(Textos(x.FNode, "cpfCnpj"), (std::vector<std::string>{"33000167000101", "39053344705"}));
  EXPECT_EQ(Textos(x.FNode, "fone"), std::vector<std::string>{"1133334444"});
  EXPECT_EQ(Textos(x.FNode, "codigoMunicipioTributacao"), std::vector<std::string>{std::to_string(cCidDmsTe)});
  EXPECT_EQ(Textos(x.FNode, "pais"), (std::vector<std::string>{"BRASIL", "BRASIL"}));
  const std::string wBytes = Bytes(r.Arquivos[0]);
  EXPECT_EQ(wBytes.find("777"), std::string::npos);
  EXPECT_EQ(wBytes.find("603"), std::string::npos);
  // Both kinds on index 0; a second run writes the same document but for its moment.
  const auto a = Exporta({180}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Lote = "7"});
  ASSERT_EQ(a.Arquivos.size(), 1u);
  x.LoadFromFile(a.Arquivos[0]);
  EXPECT_EQ(Textos(x.FNode, "numero"), (std::vector<std::string>{"601", "602", "603"}));
  const auto r2 = Exporta({180}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 2, .Lote = "7"});
  const std::regex wMomento("<dhTrans>[^<]*</dhTrans>");
  EXPECT_EQ(std::regex_replace(Bytes(r2.Arquivos[0]), wMomento, ""), std::regex_replace(wBytes, wMomento, ""));
  Confere();
}

TEST_F(ExportacaoISS, LotesXmlSoComUmaEmpresaENumeroDoLote) {
  Servico({.Emp = 170, .Data = EncodeDate(2024, 3, 15), .Tiplan = 1, .Terceiro = 51, .Numero = "511", .CidadeServico = cCidDir});
  // Two companies of the layout, or no lot edit: no file.
  const auto d = Exporta({170, 171}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Lote = "3"});
  EXPECT_TRUE(d.Arquivos.empty());
  EXPECT_TRUE(Contem(d.Mensagens, "Empresa: 171: dados específicos do layout DIR não foram informados"));
  const auto s = Exporta({170}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  EXPECT_TRUE(s.Arquivos.empty());
  EXPECT_TRUE(Contem(s.Mensagens, "Empresa: 170. O leiaute DIR grava lotes numerados: informe o número do lote."));
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TEXPISS_LOTE").AsInt64Def(), 0);
}


TEST(ArquivoSpeedGov, TipoDoPrestador) {
  struct {
    const char* Pais;
    const char* Documento;
    const char* Regime;
    const char* Tipo;
  } const cCasos[] = {{"ARGENTINA", "33.000.167/0001-01", "2", "4"}, {"", "390.533.447-05", "", "4"},
                      {"Brasil", "390.533.447-05", "2", "5"},       {"BRASIL", "33.000.167/0001-01", "2", "1"},
                      {"BRASIL", "33000167000101", "3", "3"},       {"BRASIL", "33000167000101", "0", "2"},
                      {"BRASIL", "33000167000101", "1", "2"},       {"BRASIL", "33000167000101", "", "2"}};
  for (const auto& c : cCasos)
    EXPECT_EQ(TExportacaoSpeedGov::TipoPrestador(c.Pais, c.Documento, c.Regime), c.Tipo) << c.Pais << " " << c.Documento;
}

TEST_F(ExportacaoISS, SpeedGovNotasPorItemPrestadorNoExteriorESemCanceladas) {
  Exec("insert into TPAIS (BDCODPAIS, BDDESCPAIS) values (639, 'ARGENTINA')");
  Exec("update TTERCEIRO set BDENQSIMPLESFEDTER = 2, BDNUMTER = '1234', BDIMTER = '1234567890123', BDDDDTER = '(11)', "
       "BDFONETER = '33334444', BDLOGRTER = 'Avenida', BDENDTER = 'Paulista' where BDCODTER = 51");
  Terceiro(54, "Proveedor SA", "", cCidGiss);
  Exec("update TTERCEIRO set BDCODPAIS = 639, BDCODIGOPOSTAL = 'C1425' where BDCODTER = 54");
  Terceiro(55, "Vizinho Serviços Ltda.", "60.746.948/0001-12", cCidSpeedGov);
  const auto v = Exporta({190}, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
  ASSERT_EQ(v.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(v.Arquivos[0]), FPasta / "SpeedGov_190_202402.xml");
  TXMLX_Doc x;
  x.LoadFromFile(v.Arquivos[0]);
  EXPECT_EQ(Filhos(x.FNode), std::vector<std::string>{"Notas"});
  EXPECT_EQ(x.FNode->GetChildByName("Notas")->ChildCount(), 0);

  const int k = Servico({.Emp = 190, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 51,
                         .Valores = {"1000.00", "250.00"}, .Numero = "701", .Atividade = 1, .Serie = "ABCD",
                         .CidadeServico = cCidSpeedGov});
  Exec("update OKA_EMP_TMOVSERITENS set BDBCISSSER = 1100, BDDESCONTO = 15 where BDCODEMP = 190 and BDORDEM = 1 and BDCHAVE = " +
       std::to_string(k));
  Servico({.Emp = 190, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 54, .Numero = "702"});
  Servico({.Emp = 190, .Data = EncodeDate(2024, 3, 7), .Tiplan = 0, .Terceiro = 52, .Valores = {}, .Numero = "703"});
  Servico({.Emp = 190, .Data = EncodeDate(2024, 3, 8), .Tiplan = 1, .Terceiro = 55, .Numero = "704"});
  Servico({.Emp = 190, .Data = EncodeDate(2024, 3, 9), .Tiplan = 1, .Terceiro = 51, .Numero = "705", .Situacao = 2});
  Servico({.Emp = 124, .Data = EncodeDate(2024, 3, 9), .Tiplan = 1, .Terceiro = 51, .Numero = "777"});
  const auto r = Exporta({190}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  x.LoadFromFile(r.Arquivos[0]);
  EXPECT_EQ(Textos(x.FNode, "NumeroNota"), (std::vector<std::string>{"701", "701", "702", "703", "704"}));
  EXPECT_EQ(Textos(x.FNode, "TipoPrestador"), (std::vector<std::string>{"1", "1", "4", "5", "2"}));
  EXPECT_EQ(Textos(x.FNode, "Documento"),
            (std::vector<std::string>{"33000167000101", "33000167000101", "C1425", "39053344705", "60746948000112"}));
  EXPECT_EQ(Textos(x.FNode, "Serie")[0], "BCD");
  EXPECT_EQ(Textos(x.FNode, "Numero"), (std::vector<std::string>{"234", "234", "SN", "SN", "SN"}));
  EXPECT_EQ(Textos(x.FNode, "InscricaoMunicipal")[0], "34567890123");
  EXPECT_EQ(Textos(x.FNode, "Telefone")[0], "1133334444");
  EXPECT_EQ(Textos(x.FNode, "TipoLogradouro")[0], "Ave");
  EXPECT_EQ(Textos(x.FNode, "Valor"), (std::vector<std::string>{"1000.00", "250.00", "1000.00", "0.00", "1000.00"}));
  EXPECT_EQ(Textos(x.FNode, "ValorDeducao"), (std::vector<std::string>{"-100.00", "0.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(Textos(x.FNode, "ValorDescontoIncondicionado")[0], "15.00");
  EXPECT_EQ(Textos(x.FNode, "Servico")[0], "0107");
  EXPECT_EQ(Textos(x.FNode, "LocalPrestacao")[0], std::to_string(cCidSpeedGov));
  EXPECT_EQ(Textos(x.FNode, "DataEmissao")[0], "2024-03-05");
  EXPECT_EQ(Textos(x.FNode, "Pais")[2], "ARGENTINA");
  const std::string wBytes = Bytes(r.Arquivos[0]);
  EXPECT_EQ(wBytes.find("777"), std::string::npos);
  EXPECT_NE(wBytes.find("<CodigoDaObra/>"), std::string::npos);
  const auto r2 = Exporta({190}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[0]), wBytes);
  // Without the providers of the company's own city; only services taken.
  const auto c = Exporta({190}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 2, .SemCidade = true});
  ASSERT_EQ(c.Arquivos.size(), 1u);
  x.LoadFromFile(c.Arquivos[0]);
  EXPECT_EQ(Textos(x.FNode, "NumeroNota"), (std::vector<std::string>{"701", "701", "702"}));
  // Two company-months: refused, named.
  const auto d = Exporta({190}, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 31));
  EXPECT_TRUE(d.Arquivos.empty());
  EXPECT_TRUE(Contem(d.Mensagens, "Empresa: 190. O leiaute SPEEDGOV é gravado para uma empresa e um mês por vez"));
  Confere();
}


TEST(ArquivoRPS, LoteSemNamespaceNosElementosValoresZeroOmitidosEVazioSemArquivo) {
  const fs::path wDir = teste::PastaDoProcesso() / "rps";
  fs::create_directories(wDir);
  const struct {
    fs::path P;
    std::string Caminho() const { return P.string(); }
  } wPasta{wDir};
  {
    TExportacaoRPS a(nullptr, "11.222.333/0001-81", 3534401);
    a.Inicializa(nullptr);
    a.Caminho = wPasta.Caminho() + "/";
    EXPECT_EQ(a.Exportar(), 0);
    EXPECT_EQ(a.StatusExportacao(), "ERRO");
    EXPECT_EQ(a.Inconsistencias(), std::vector<std::string>{"Nenhuma nota encontrada para a empresa de CNPJ 11222333000181!"});
    EXPECT_TRUE(fs::is_empty(wPasta.Caminho()));
  }
  TExportacaoRPS a(nullptr, "11.222.333/0001-81", 3534401);
  a.Inicializa(nullptr);
  a.NumeroLote = 7;
  a.InscMunicipal = "12.345-6";
  a.Caminho = wPasta.Caminho() + "/";
  a.OnCarregaDados = [](TClientDataSet& d) {
    struct TLinha {
      int Numero;
      const char* Serie;
      const char* Iss;
      bool Retido;
      const char* Tomador;
      const char* Discriminacao;
      int Pais;
    } const cLinhas[] = {{41, "A1", "50.00", true, "33.000.167/0001-01", "Consultoria", 1058},
                         {42, " ", "0", false, "390.533.447-05", "", 0}};
    for (const auto& l : cLinhas) {
      d.Append();
      for (const auto& [c, v] : std::vector<std::pair<const char*, Variant>>{
               {"bdNUMERO_LOTE", l.Numero}, {"bdSERIE", std::string(l.Serie)}, {"bdTIPO", 1},
               {"bdDATA_EMISSAO", std::string("2024-03-15T10:00:00")}, {"bdNATUREZA_OPERACAO", std::string("1")},
               {"bdOPTANTE_SIMPLES", 2}, {"bdINCENTIVO_CULTURAL", 2}, {"bdSTATUS", 1},
               {"bdVALOR_SERVICOS", Currency::Parse("1000")}, {"bdVALOR_PIS", Currency::Parse("6.5")},
               {"bdISS_RETIDO", l.Retido}, {"bdVALOR_ISS", Currency::Parse(l.Iss)}, {"bdALIQUOTA", Currency::Parse(l.Iss)},
               {"bdVALOR_ISS_RETIDO", Currency::Parse(l.Iss)}, {"bdITEM_LISTA_SERVICO", std::string("7.02")},
               {"bdDISCRIMINACAO", std::string(l.Discriminacao)}, {"bdCODIGO_MUNICIPIO_SERVICO", 3534401},
               {"bdCODIGO_PAIS_SERVICO", l.Pais}, {"bdCNPJ_CPF_PRESTADOR", std::string("11.222.333/0001")},
               {"bdIM_PRESTADOR", std::string("12.345-6")}, {"bdCNPJ_CPF_TOMADOR", std::string(l.Tomador)},
               {"bdRAZAO_SOCIAL_TOMADOR", std::string("Cliente & Filhos <ME>")}, {"bdCEP", std::string("06010-00")}})
        d.SetValue(c, v);
      d.Post();
    }
  };
  ASSERT_EQ(a.Exportar(), 0);
  EXPECT_EQ(a.StatusExportacao(), "OK");
  const std::string wNome = FormatDateTime("yyyymmdd", Now()) + "11222333000181" + "0000000007rps.xml";
  ASSERT_EQ(fs::path(a.CaminhoCompletoArquivoSalvo()).filename().string(), wNome);
  EXPECT_EQ(teste::ProblemasEstruturaXmlIss(a.CaminhoCompletoArquivoSalvo()), std::vector<std::string>{});
  TXMLX_Doc x;
  x.LoadFromFile(a.CaminhoCompletoArquivoSalvo());
  EXPECT_EQ(x.FNode->FNamespaceURI, TExportacaoRPS::NamespaceRPS());
  EXPECT_EQ(x.FNode->GetFirstNodeName("Numero")->FNamespaceURI, "");
  EXPECT_EQ(Textos(x.FNode, "ValorIss"), std::vector<std::string>{"50.00"});
  EXPECT_EQ(Textos(x.FNode, "Aliquota"), std::vector<std::string>{"50.00"});
  EXPECT_EQ(Textos(x.FNode, "ValorIssRetido"), std::vector<std::string>{"50.00"});
  EXPECT_EQ(Textos(x.FNode, "IssRetido"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Textos(x.FNode, "ItemListaServico"), (std::vector<std::string>{"702", "702"}));
  EXPECT_EQ(Textos(x.FNode, "CodigoPais"), std::vector<std::string>{"1058"});
  EXPECT_EQ(Textos(x.FNode, "Cnpj"), (std::vector<std::string>{"11222333000181", "11.222.333/0001", "33000167000101",
                                                               "11.222.333/0001"}));
  EXPECT_EQ(Textos(x.FNode, "Cpf"), std::vector<std::string>{"39053344705"});
  EXPECT_EQ(Textos(x.FNode, "RazaoSocial")[0], "Cliente & Filhos <ME>");
  EXPECT_EQ(Textos(x.FNode, "Cep")[0], "0601000");
  EXPECT_EQ(a.Inconsistencias(),
            (std::vector<std::string>{"documento de número \"42\". Aviso - Informe adequadamente o código de serviço da nota "
                                      "para o campo \"Discriminação\" ser exportado corretamente!",
                                      "documento de número \"42\". Série \" \" inválida!"}));
}


TEST_F(ExportacaoISS, SimplissCabecalhosPorTipoValoresEAtividadeDeBlumenau) {
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM, BDALIQATVM) values (2, '0107', 'Suporte', 2)");
  const int k1 = Servico({.Emp = 200, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"1000.00", "99.50"},
                          .Numero = "801", .ISS = "20.00", .Atividade = 2});
  Grava("OKA_EMP_TMOVSERRET", {{"BDCODEMP", 200}, {"BDCHAVE", k1}, {"BDISSRET", Currency::Parse("20")},
                               {"BDVLRPIS", Currency::Parse("6.5")}, {"BDVLRCOFINS", Currency::Parse("30")}});
  Servico({.Emp = 200, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 52, .Numero = "802", .Atividade = 2});
  Servico({.Emp = 200, .Data = EncodeDate(2024, 3, 7), .Terceiro = 53, .Numero = "803", .Situacao = 2});
  Exec("update OKA_EMP_TMOVSER set BDDATACANC = '2024-03-08' where BDNUMDOCINI = '803'");
  Servico({.Emp = 201, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Numero = "804", .Atividade = 2});
  const auto r = Exporta({200, 201}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 2u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "SIMPLISS_000200_202403.txt");
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "1|82845322000104|123456|P|4202404|");
  EXPECT_EQ(l[4], "1|82845322000104|123456|A|4202404|");
  auto Campo = [](const std::string& x, int n) {
    size_t a = 0;
    for (int i = 0; i < n; ++i) a = x.find('|', a) + 1;
    return x.substr(a, x.find('|', a) - a);
  };
  EXPECT_EQ(Campo(l[1], 1), "801");
  EXPECT_EQ(Campo(l[1], 4), "2024-03-05");
  EXPECT_EQ(Campo(l[1], 8), "1");
  EXPECT_EQ(Campo(l[1], 10), "107");
  EXPECT_EQ(Campo(l[1], 11), "1000.00");
  EXPECT_EQ(Campo(l[2], 11), "99.5");
  EXPECT_EQ(Campo(l[1], 12), "0.00");  // no deduction
  EXPECT_EQ(Campo(l[1], 13), "1");
  EXPECT_EQ(Campo(l[1], 15), "20.00");
  EXPECT_EQ(Campo(l[1], 16), "36.5");
  EXPECT_EQ(Campo(l[1], 19), "2");
  EXPECT_EQ(Campo(l[1], 20), "33000167000101");
  EXPECT_EQ(Campo(l[1], 32), "4202404");
  EXPECT_EQ(Campo(l[3], 1), "803");
  EXPECT_EQ(Campo(l[3], 8), "2");
  EXPECT_EQ(Campo(l[3], 19), "1");
  EXPECT_EQ(Campo(l[5], 1), "802");
  EXPECT_EQ(Campo(l[5], 19), "1");
  const auto l2 = Linhas(r.Arquivos[1]);
  ASSERT_EQ(l2.size(), 2u);
  EXPECT_EQ(Campo(l2[1], 10), "0107");
  EXPECT_EQ(Bytes(r.Arquivos[0]).find("804"), std::string::npos);
  const std::string wBytes = Bytes(r.Arquivos[0]);
  const auto r2 = Exporta({200, 201}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[0]), wBytes);
  // Without the participants of Blumenau (a participant without city stays).
  Terceiro(56, "Vizinho de Blumenau", "60.746.948/0001-12", cCidSimplissBlumenau);
  Servico({.Emp = 201, .Data = EncodeDate(2024, 3, 9), .Terceiro = 56, .Numero = "805"});
  Servico({.Emp = 201, .Data = EncodeDate(2024, 3, 9), .Terceiro = 53, .Numero = "806"});
  const auto b = Exporta({201}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.SemBlumenau = true});
  ASSERT_EQ(b.Arquivos.size(), 1u);
  const auto lb = Linhas(b.Arquivos[0]);
  ASSERT_EQ(lb.size(), 3u);
  EXPECT_EQ(Campo(lb[1], 1), "804");
  EXPECT_EQ(Campo(lb[2], 1), "806");
  // A month without items: no file, no message.
  const auto v = Exporta({200}, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30));
  EXPECT_TRUE(v.Arquivos.empty());
  Confere();
}


TEST_F(ExportacaoISS, BethaArquivosPrestadosETomadosMateriaisContaEExterior) {
  Exec("update TCIDADE set BDCNPJPREF = '83.169.623/0001-10' where BDCODCID = " + std::to_string(cCidBetha));
  Exec("insert into TPAIS (BDCODPAIS, BDDESCPAIS) values (639, 'ARGENTINA')");
  Terceiro(54, std::string(60, 'P'), "", cCidGiss);
  Exec("update TTERCEIRO set BDCODPAIS = 639 where BDCODTER = 54");
  for (int p : {1, 2, 3})
    Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (210, '" + std::to_string(p) +
         "', 'Cimento " + std::to_string(p) + "', 'M" + std::to_string(p) + "')");
  const int k1 = Servico({.Emp = 210, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"1000.00"}, .Numero = "901",
                          .Atividade = 1, .CidadeServico = cCidBetha});
  for (int m : {1, 2, 3})
    Grava("OKA_EMP_TMOVSERMATBETHA", {{"BDCODEMP", 210}, {"BDCHAVE", k1}, {"BDORDEM", 1}, {"BDORDEMMAT", m}, {"BDCODPROD", m},
                                      {"BDVALOR", Currency::Parse("100.5")}});
  Servico({.Emp = 210, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 54, .Numero = "902", .Atividade = 1,
           .CidadeServico = cCidBetha});
  const int k3 = Servico({.Emp = 210, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 51, .Valores = {"80.00"},
                          .Numero = "903", .Atividade = 1, .CidadeServico = cCidBetha});
  Grava("OKA_EMP_TMOVSERISS", {{"BDCODEMP", 210}, {"BDCHAVE", k3}, {"BDCODBANCO", "341"}, {"BDNRCONTASERV", "12345-6"},
                               {"BDRECOLHERIMP", "TRUE"}});
  Servico({.Emp = 210, .Data = EncodeDate(2024, 3, 8), .Tiplan = 1, .Terceiro = 53, .Numero = "904", .Atividade = 1,
           .CidadeServico = cCidBetha});
  Servico({.Emp = 124, .Data = EncodeDate(2024, 3, 8), .Tiplan = 1, .Terceiro = 51, .Numero = "777", .Atividade = 1,
           .CidadeServico = cCidBetha});
  const auto r = Exporta({210}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 2u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "BETHA_P_000210_202403.txt");
  EXPECT_EQ(fs::path(r.Arquivos[1]).filename().string(), "BETHA_T_000210_202403.txt");
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 210, documento: 904 - não exportado no BETHA: cidade do participante não informada."));
  // Positions in characters.
  auto Pos = [](const std::string& l, int a, int n) {
    const size_t i = Utf8Offset(l, a);
    return l.substr(i, Utf8Offset(l, a + n) - i);
  };
  const auto p = Linhas(r.Arquivos[0]);
  std::string wTipos;
  for (const auto& l : p) wTipos += l.substr(0, 1);
  EXPECT_EQ(wTipos, "0123555");
  EXPECT_EQ(p[0], "083169623000110001");
  EXPECT_EQ(p[1].substr(0, 17), "1P184712074000153");
  EXPECT_EQ(Pos(p[1], 67, 16), "0103202431032024");
  EXPECT_EQ(Pos(p[2], 99, 15), "000000000100000");
  EXPECT_EQ(Pos(p[2], 114, 8), "F3534401");
  EXPECT_EQ(p[3], "301.07  000000000100000" "4209102" "0000");
  EXPECT_EQ(p[4], "5     M1Cimento 1" + std::string(41, ' ') + "000000000010050");
  const auto t = Linhas(r.Arquivos[1]);
  wTipos.clear();
  for (const auto& l : t) wTipos += l.substr(0, 1);
  // 902: its note and item; 903, with bank and account: its item and the account, no note.
  EXPECT_EQ(wTipos, "012334");
  EXPECT_EQ(t[2].substr(15, 50), std::string(50, 'P'));
  EXPECT_EQ(t[2].substr(114, 8), "E0000000");
  EXPECT_EQ(t[5], "4      34112345-6" + std::string(13, ' ') + "000000000008000S");
  const std::string wBytes = Bytes(r.Arquivos[1]);
  EXPECT_EQ(wBytes.find("777"), std::string::npos);
  const auto r2 = Exporta({210}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[1]), wBytes);
  // Before 2007 the account takes 12 positions.
  const int k4 = Servico({.Emp = 210, .Data = EncodeDate(2006, 12, 7), .Tiplan = 1, .Terceiro = 51, .Valores = {"80.00"},
                          .Numero = "905", .Atividade = 1, .CidadeServico = cCidBetha});
  Grava("OKA_EMP_TMOVSERISS", {{"BDCODEMP", 210}, {"BDCHAVE", k4}, {"BDCODBANCO", "341"}, {"BDNRCONTASERV", "12345-6"}});
  Exec("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (" +
       std::to_string(cCidBetha) + ", 200601, 0, 3)");
  const auto a = Exporta({210}, EncodeDate(2006, 12, 1), EncodeDate(2006, 12, 31));
  ASSERT_EQ(a.Arquivos.size(), 1u);
  EXPECT_EQ(Linhas(a.Arquivos[0]).back(), "4      34112345-6     000000000008000N");
  Confere();
}


// ---- the layouts of Natal, São Paulo, Recife, Rio de Janeiro, São José dos Campos, Bauhaus,
// Parnamirim, Thema and Montenegro

// Characters [prPos, prPos + prTam) of a line, counting from 1.
std::string Pos1(const std::string& l, int prPos, int prTam) { return teste::estrutura_iss::Trecho(l, prPos, prTam); }

TEST(CamposISSLeiautes, MesPorExtensoEMascaraDoCep) {
  EXPECT_EQ(TDateTime_KVT::GetMesExtenso(3, true), "Março");
  EXPECT_EQ(TDateTime_KVT::GetMesExtenso(12, false), "dezembro");
  EXPECT_EQ(TDateTime_KVT::GetMesExtenso(13, true), "");
  EXPECT_EQ(TCEP::GetMascaraCEP("12345678"), "12345-678");
  EXPECT_EQ(TCEP::GetMascaraCEP("12.345-678"), "12345-678");
  EXPECT_EQ(TCEP::GetMascaraCEP("12345"), "12345-");
  EXPECT_EQ(TCEP::GetMascaraCEP(""), "");
  EXPECT_EQ(TExportacaoDSSNatalMGR::GetCEP("12345678"), "12345-678");
  EXPECT_EQ(TExportacaoDSSNatalMGR::GetCEP("12345"), "12345-000");
  EXPECT_EQ(TExportacaoDSSNatalMGR::GetCEP(""), "00000-000");
  EXPECT_EQ(TExportacaoDSSNatalMGR::GetCEP("1234"), "00000-000");
  EXPECT_EQ(TExportacaoISSSaoPauloMGR::GetCodigoServico("17.01"), "01701");
  EXPECT_EQ(TExportacaoISSSaoPauloMGR::GetCodigoServico("9001"), "00000");
  EXPECT_EQ(TExportacaoISSSaoPauloMGR::GetCodigoServico("95"), "00000");
  EXPECT_EQ(TExportacaoBauhausMGR::GetValor13(Currency::Parse("0.5")), "0000000000.50");
  EXPECT_EQ(TExportacaoBauhausMGR::GetValor13(Currency::Parse("1234.56")), "0000001234.56");
  EXPECT_EQ(iss::EscapaXml("A & B <'x'> \"y\""), "A &amp; B &lt;&apos;x&apos;&gt; &quot;y&quot;");
}

TEST_F(ExportacaoISS, NatalTomadosBaseLegalCmcCepMesesEPrestadosFora) {
  Cidade(3766, "Natal", 20, 50);
  Empresa(220, 3766, "41.907.152/0001-39");
  Terceiro(60, "Natal Serviços Ltda", "33.000.167/0001-01", 3766);
  Exec("update TTERCEIRO set BDIMTER = null where BDCODTER = 60");
  Terceiro(61, "Outro Prestador", "60.746.948/0001-12", cCidGiss);
  Exec("update TTERCEIRO set BDCEPTER = '12345678' where BDCODTER = 61");
  Exec("insert into OKA_BASE_TCADBASELEGAL (BDORDEM, BDTIPO, BDNUMERO, BDANO, BDARTIGO, BDDESCRICAO) values (7, 'L', '116', "
       "'2003', '3', 'Lei complementar')");
  const int k1 = Servico({.Emp = 220, .Data = EncodeDate(2024, 3, 10), .Tiplan = 1, .Terceiro = 60,
                          .Valores = {"1234.50", "500.00"}, .Numero = "501", .ISS = "25.00"});
  for (int o : {1, 2}) Grava("OKA_EMP_TBASELEGALISS", {{"BDCODEMP", 220}, {"BDCHAVE", k1}, {"BDORDEM", o}, {"BDCODBASELEGAL", 7}});
  Servico({.Emp = 220, .Data = EncodeDate(2024, 3, 11), .Tiplan = 1, .Terceiro = 61, .Numero = "502"});
  Servico({.Emp = 220, .Data = EncodeDate(2024, 3, 12), .Tiplan = 0, .Terceiro = 61, .Numero = "503"});
  Servico({.Emp = 124, .Data = EncodeDate(2024, 3, 12), .Tiplan = 1, .Terceiro = 61, .Numero = "86420"});
  const auto r = Exporta({220}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), {.BaseLegal = 0});
  ASSERT_EQ(r.Arquivos.size(), 2u) << ::testing::PrintToString(r.Mensagens);
  // Each month's file by its own month.
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "123456Março2024.DS");
  EXPECT_EQ(fs::path(r.Arquivos[1]).filename().string(), "123456Abril2024.DS");
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 220 - 1 serviço(s) prestado(s) do mês 03 de 2024 fora da DSS"));
  const auto l = Linhas(r.Arquivos[0]);
  std::string wTipos;
  for (const auto& x : l) wTipos += x.substr(0, 1);
  EXPECT_EQ(wTipos, "ACEBOEBOEOZ");
  EXPECT_EQ(l[0].substr(0, 15), "A123456 202403N");
  EXPECT_EQ(l[0].substr(29), "1000NATAEMC");
  EXPECT_EQ(Pos1(l[1], 128, 9), "00000-000");
  EXPECT_EQ(Pos1(l[1], 282, 1), "2");
  EXPECT_EQ(Pos1(l[2], 22, 7), "9999999");  // a Natal provider with a CNPJ and no registration
  EXPECT_EQ(Pos1(l[8], 22, 7), "       ");
  EXPECT_EQ(Pos1(l[8], 182, 9), "12345-678");
  EXPECT_EQ(Pos1(l[3], 1, 6), "B00007");
  EXPECT_EQ(Pos1(l[4], 248, 11), "00000123450");
  EXPECT_EQ(Pos1(l[4], 244, 4), "0500");
  EXPECT_EQ(Pos1(l[4], 270, 1), "S");
  EXPECT_EQ(Pos1(l[9], 270, 1), "N");
  EXPECT_EQ(Pos1(l[9], 277, 5), "     ");
  EXPECT_EQ(l[10], "Z00011000010000300001" + std::string(20, '0') + "00002" + std::string(25, '0'));
  EXPECT_EQ(Bytes(r.Arquivos[0]).find("86420"), std::string::npos);
  const auto a = Linhas(r.Arquivos[1]);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].substr(0, 15), "A123456 202404N");
  EXPECT_EQ(a[0].back(), 'S');
  EXPECT_EQ(a[2], "Z00003" + std::string(65, '0'));
  // A second run: the same records but the header's time of writing.
  const auto r2 = Exporta({220}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), {.BaseLegal = 0});
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  auto l2 = Linhas(r2.Arquivos[0]);
  l2[0] = l2[0].substr(0, 15) + l[0].substr(15, 14) + l2[0].substr(29);
  EXPECT_EQ(l2, l);
  Confere();
}

TEST_F(ExportacaoISS, SaoPauloDetalhesPorItemTrailerPrestadoresDaCidadeEEmitidosSemArquivo) {
  Cidade(3550308, "São Paulo", 26, 56);
  Empresa(250, 3550308, "61.198.164/0001-60");
  Exec("update TEMPRESAS set BDIMEMP = '12345678' where BDCODEMP = 250");
  Terceiro(62, "Prestador Paulistano", "07.526.557/0001-00", 3550308);
  Terceiro(63, "Maria Sem Documento", "", cCidGiss);
  Terceiro(64, "Prestador Carioca", "04.252.011/0001-10", cCidDeiss);
  Exec("update TTERCEIRO set BDENQSIMPLESFEDTER = 2 where BDCODTER = 64");
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) values (2, '17.01', 'Assessoria')");
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) values (3, '9001', 'Outros')");
  Servico({.Emp = 250, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 64, .Valores = {"1000.00", "500.00"},
           .Numero = "601", .Atividade = 2});
  Servico({.Emp = 250, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 63, .Numero = "602", .Atividade = 3});
  Servico({.Emp = 250, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 62, .Numero = "603"});
  Servico({.Emp = 250, .Data = EncodeDate(2024, 3, 8), .Tiplan = 0, .Terceiro = 62, .Numero = "604"});
  const auto r = Exporta({250}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "NFTS250_202403.txt");
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "100212345678" "20240301" "20240331");
  for (int i : {1, 2}) {
    EXPECT_EQ(Pos1(l[i], 31, 15), "000000000150000");
    EXPECT_EQ(Pos1(l[i], 61, 5), "01701");
    EXPECT_EQ(Pos1(l[i], 75, 15), "204252011000110");
    EXPECT_EQ(Pos1(l[i], 98, 75), std::string(75, ' '));
    EXPECT_EQ(Pos1(l[i], 432, 1), "0");
  }
  EXPECT_EQ(Pos1(l[3], 61, 5), "00000");
  EXPECT_EQ(Pos1(l[3], 75, 15), "1" + std::string(14, '0'));
  EXPECT_EQ(Pos1(l[3], 98, 19), "Maria Sem Documento");
  EXPECT_EQ(Pos1(l[3], 432, 1), "4");
  EXPECT_EQ(Pos1(l[3], 30, 1), "T");
  EXPECT_EQ(l[4], "90000003" "000000000400000" "000000000000000");
  EXPECT_EQ(Bytes(r.Arquivos[0]).find("603"), std::string::npos);
  // The box keeps the providers of São Paulo.
  const auto k = Exporta({250}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.CkSaoPaulo = true});
  ASSERT_EQ(k.Arquivos.size(), 1u);
  EXPECT_EQ(Linhas(k.Arquivos[0]).size(), 6u);
  const auto e = Exporta({250}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 1});
  EXPECT_TRUE(e.Arquivos.empty());
  Confere();
}

TEST_F(ExportacaoISS, RecifeERioUmDetalhePorItemPrimeiroPagamentoDeducaoUmaVezETiposDoPrestador) {
  Cidade(2913, "Recife", 16, 57);
  Cidade(3304600, "Rio Bonito", 19, 59);
  Empresa(260, 2913, "10.571.982/0001-25");
  Empresa(265, 3304600, "33.592.510/0001-54");
  Terceiro(65, "Recifense Sem Documento", "", 2913);
  Terceiro(66, "José Carioca", "390.533.447-05", cCidDeiss);
  Exec("update TTERCEIRO set BDENQSIMPLESFEDTER = 3 where BDCODTER = 66");
  Exec("update TTERCEIRO set BDENQSIMPLESFEDTER = 2 where BDCODTER = 51");
  const int k = Servico({.Emp = 260, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 51,
                         .Valores = {"1000.00", "500.00"}, .Numero = "701", .ISS = "50.00"});
  Grava("OKA_EMP_TMOVSERRET", {{"BDCODEMP", 260}, {"BDCHAVE", k}, {"BDISSRET", Currency::Parse("75")}});
  Grava("OKA_EMP_TMOVSERDED", {{"BDCODEMP", 260}, {"BDCHAVE", k}, {"BDVLRMATERIAIS", Currency::Parse("100")}, {"BDCNO", "123"}});
  Grava("OKA_EMP_TMOVSERPAR", {{"BDCODEMP", 260}, {"BDCHAVE", k}, {"BDORDEMPAR", 1}, {"BDVALORPAR", Currency::Parse("1500")},
                               {"BDDATAVENCTOPAR", EncodeDate(2024, 3, 20)}});
  for (int d : {25, 20})
    Grava("OKA_EMP_TMOVSERPARPGTO", {{"BDCODEMP", 260}, {"BDCHAVE", k}, {"BDORDEMPAR", 1}, {"BDCODPGTOPAR", d},
                                     {"BDDATAPGTOPAR", EncodeDate(2024, 3, d)}, {"BDVALORPGTOPAR", Currency::Parse("750")}});
  Servico({.Emp = 260, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 65, .Numero = "702"});
  Servico({.Emp = 260, .Data = EncodeDate(2024, 4, 6), .Tiplan = 1, .Terceiro = 51, .Numero = "703"});
  const auto r = Exporta({260}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30));
  ASSERT_EQ(r.Arquivos.size(), 2u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DSR-e260_202403.txt");
  EXPECT_EQ(fs::path(r.Arquivos[1]).filename().string(), "DSR-e260_202404.txt");
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 4u);  // the Recife provider left out
  EXPECT_EQ(Pos1(l[0], 1, 20), "10003210571982000125");
  EXPECT_EQ(Pos1(l[0], 36, 16), "2024030120240331");
  for (int i : {1, 2}) {
    EXPECT_EQ(Pos1(l[i], 776, 9), "120240320");
    EXPECT_EQ(Pos1(l[i], 785, 15), "CO123          ");
    EXPECT_EQ(Pos1(l[i], 671, 1), "0");
    EXPECT_EQ(Pos1(l[i], 49, 15), std::string(15, '0'));
    EXPECT_EQ(Pos1(l[i], 696, 5), "00500");
  }
  EXPECT_EQ(Pos1(l[1], 716, 15), "000000000010000");
  EXPECT_EQ(Pos1(l[2], 716, 15), "000000000000000");
  EXPECT_EQ(l[3], "90" "00000002" "000000000150000" "000000000010000" + std::string(30, '0'));
  const auto c = Exporta({260}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.CkRecife = true});
  ASSERT_EQ(c.Arquivos.size(), 1u);
  const auto lc = Linhas(c.Arquivos[0]);
  ASSERT_EQ(lc.size(), 5u);
  EXPECT_EQ(Pos1(lc[3], 34, 30), "100099999999050000000000998877");
  EXPECT_EQ(Pos1(lc[3], 777, 8), "20240306");
  // Rio de Janeiro.
  Servico({.Emp = 265, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 66, .Numero = "801"});
  Servico({.Emp = 265, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 63 > 0 ? 51 : 51, .Numero = "802"});
  Terceiro(67, "Sem Documento Rio", "", cCidGiss);
  Servico({.Emp = 265, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 67, .Numero = "803"});
  const auto j = Exporta({265}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(j.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(j.Arquivos[0]).filename().string(), "NFTSV-RJ265_202403.txt");
  const auto lj = Linhas(j.Arquivos[0]);
  ASSERT_EQ(lj.size(), 5u);
  EXPECT_EQ(Pos1(lj[1], 34, 15), "100039053344705");
  EXPECT_EQ(Pos1(lj[1], 671, 1), "1");
  EXPECT_EQ(Pos1(lj[2], 34, 1), "2");
  EXPECT_EQ(Pos1(lj[2], 671, 1), "0");
  EXPECT_EQ(Pos1(lj[3], 34, 15), "3" + std::string(14, '0'));
  const auto js = Exporta({265}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.CkRio = true});
  ASSERT_EQ(js.Arquivos.size(), 1u);
  EXPECT_EQ(Linhas(js.Arquivos[0]).size(), 4u);
  Confere();
}

TEST_F(ExportacaoISS, SaoJoseDosCamposItensExteriorCidadeExigibilidadeCanceladasEOpcao) {
  Cidade(3549904, "São José dos Campos", 26, 68);
  Empresa(240, 3549904, "45.997.418/0001-53");
  Exec("insert into TPAIS (BDCODPAIS, BDCODSPED, BDDESCPAIS) values (639, 639, 'ARGENTINA')");
  Terceiro(68, "Prestador Argentino", "", cCidGiss);
  Exec("update TTERCEIRO set BDCODPAIS = 639 where BDCODTER = 68");
  Terceiro(69, "Vizinho Joseense", "07.526.557/0001-00", 3549904);
  Exec("insert into OKA_BASE_TTABDSFEXI (BDCODEXIGIBILIDADE, BDDESCRICAO, BDCODEXP) values (3, 'Isenção', '3')");
  const int k = Servico({.Emp = 240, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"1000.00", "200.00", "300.00"},
                         .Numero = "901", .ISS = "20.00", .CidadeServico = 3549904});
  Grava("OKA_EMP_TMOVSERDSF", {{"BDCODEMP", 240}, {"BDCHAVE", k}, {"BDORDEM", 1}, {"BDCODEXIGIBILIDADE", 3}});
  Servico({.Emp = 240, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 68, .Numero = "902", .CidadeServico = 3549904});
  Servico({.Emp = 240, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 69, .Numero = "903", .CidadeServico = 3549904});
  Servico({.Emp = 240, .Data = EncodeDate(2024, 3, 8), .Tiplan = 1, .Terceiro = 51, .Numero = "904", .Situacao = 2,
           .CidadeServico = 3549904});
  Servico({.Emp = 240, .Data = EncodeDate(2024, 3, 9), .Tiplan = 1, .Terceiro = 51, .Numero = "905"});
  const auto r = Exporta({240}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DSF_000240_032024.txt");
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 240, documento: 905 - não exportado na DSF: cidade da prestação do serviço não informada."));
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "H123456");
  const auto t1 = teste::CamposDsf(l[1]);
  EXPECT_EQ(t1[1], "05/03/2024");
  EXPECT_EQ(t1[2], "03/2024");
  EXPECT_EQ(t1[41], " 0.00");
  EXPECT_EQ(t1[53], std::string(15, '0'));
  EXPECT_EQ(t1[39], "3");
  EXPECT_EQ(teste::CamposDsf(l[2])[41], " 5.00");
  EXPECT_EQ(teste::CamposDsf(l[2])[42], "000000000200.00");
  EXPECT_EQ(teste::CamposDsf(l[3])[42], "000000000300.00");
  const auto t4 = teste::CamposDsf(l[4]);
  EXPECT_EQ(t4[6], "2");
  EXPECT_EQ(t4[7], std::string(14, '0'));
  EXPECT_EQ(t4[10], "9999999");
  EXPECT_EQ(t4[21], "639 ");
  EXPECT_EQ(teste::CamposDsf(l[5])[13], "S");
  EXPECT_EQ(t4[13], "N");
  for (size_t i = 1; i < l.size(); ++i) EXPECT_NE(teste::CamposDsf(l[i])[3], "904" + std::string(12, ' '));
  const auto o = Exporta({240}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.CkSJC = true});
  ASSERT_EQ(o.Arquivos.size(), 1u);
  EXPECT_EQ(Linhas(o.Arquivos[0]).size(), 5u);
  const auto t = Exporta({240}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 2});
  ASSERT_EQ(t.Arquivos.size(), 1u);
  EXPECT_EQ(Linhas(t.Arquivos[0]).size(), 3u);
  Confere();
}

TEST_F(ExportacaoISS, BauhausValoresIssTipoAtividadeENotaSemItensEDuasEmpresas) {
  Cidade(4300001, "Cidade do MeuISS", 23, 44);
  Empresa(290, 4300001, "92.754.738/0001-62");
  Empresa(291, 4300001, "87.958.674/0001-81");
  Exec("insert into OKA_BASE_TTABTPNF (BDCODTPNF, BDCODTPNFEXP, BDDESTPNF) values (50, 73, 'Nota fiscal')");
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) values (2, '101', 'Análise')");
  Servico({.Emp = 290, .Data = EncodeDate(2024, 5, 3), .Terceiro = 51, .Valores = {"0.50"}, .Numero = "11"});
  const int k = Servico({.Emp = 290, .Data = EncodeDate(2024, 5, 4), .Terceiro = 51, .Valores = {"600.00", "634.56"},
                         .Numero = "12", .Atividade = 2});
  Exec("update OKA_EMP_TMOVSERITENS set BDVLRISSSER = 12.50 where BDCODEMP = 290 and BDCHAVE = " + std::to_string(k) +
       " and BDORDEM = 2");
  Exec("update OKA_EMP_TMOVSER set BDCODTPNF = 50 where BDCODEMP = 290 and BDCHAVE = " + std::to_string(k));
  Servico({.Emp = 291, .Data = EncodeDate(2024, 5, 5), .Terceiro = 51, .Valores = {"80.00"}, .Numero = "13"});
  const auto r = Exporta({290, 291}, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31));
  ASSERT_EQ(r.Arquivos.size(), 2u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "MeuISS_000290_202405.txt");
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].substr(0, 23), "d9275473800016205202403");
  EXPECT_EQ(Pos1(l[0], 44, 13), "0000000000.50");
  EXPECT_EQ(Pos1(l[0], 97, 1), "S");
  EXPECT_EQ(Pos1(l[0], 57, 1), "N");  // no document type
  EXPECT_EQ(Pos1(l[1], 57, 1), "7");  // its first character
  EXPECT_EQ(Pos1(l[1], 68, 15), std::string(12, ' ') + "101");
  EXPECT_EQ(Pos1(l[1], 97, 1), "S");
  EXPECT_EQ(Pos1(l[2], 97, 1), "N");
  EXPECT_EQ(Pos1(l[3], 44, 13), "0000002469.62");
  EXPECT_EQ(Bytes(r.Arquivos[0]).find("0000000000000000013"), std::string::npos);
  // A note without items keeps the record's 97 characters.
  Exec("delete from OKA_EMP_TMOVSERITENS where BDCODEMP = 291");
  const auto s2 = Exporta({291}, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31));
  ASSERT_EQ(s2.Arquivos.size(), 1u);
  EXPECT_EQ(Pos1(Linhas(s2.Arquivos[0])[0], 97, 1), "S");
  Confere();
}

TEST_F(ExportacaoISS, ParnamirimPrestadorUmaVezDocumentosPorItemRetencaoEEscape) {
  Cidade(3774, "Parnamirim", 20, 55);
  Empresa(230, 3774, "24.479.307/0001-72");
  Exec("insert into TPAIS (BDCODPAIS, BDCODSPED, BDDESCPAIS) values (30, 30, 'OUTRO')");
  Terceiro(70, "A & B LTDA", "33.683.111/0001-07", cCidGiss);
  Exec("update TTERCEIRO set BDIETER = 'ISENTO', BDCODPAIS = 30, BDNUMTER = null where BDCODTER = 70");
  Terceiro(71, "Vizinho de Parnamirim", "07.526.557/0001-00", 3774);
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) values (2, '7.02', 'Obras')");
  const int k = Servico({.Emp = 230, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 70, .Numero = "1",
                         .ISS = "100.00", .Atividade = 2, .Aliquota = "10", .CidadeServico = 3549904});
  Grava("OKA_EMP_TMOVSERRET", {{"BDCODEMP", 230}, {"BDCHAVE", k}, {"BDISSRET", Currency::Parse("100")}});
  Servico({.Emp = 230, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 70, .Numero = "2"});
  Servico({.Emp = 230, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 71, .Numero = "3"});
  Cidade(3549904, "São José dos Campos", 26, 68);
  const auto r = Exporta({230}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.CkParnamirim = true});
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DMS23020243.xml");
  const std::string b = Bytes(r.Arquivos[0]);
  EXPECT_EQ(b.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r<declaracao>\r\n", 0), 0u);
  TXMLX_Doc x;
  x.LoadFromFile(r.Arquivos[0]);
  EXPECT_EQ(x.FNode->GetListNodes("tompre").size(), 1u);
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("tpNome"), "A & B LTDA");
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("tpNume"), "S/N");
  EXPECT_EQ(x.FNode->GetFirstNodeName("tpPais"), nullptr);
  EXPECT_EQ(x.FNode->GetFirstNodeName("tpInEs"), nullptr);
  const auto d = x.FNode->GetListNodes("docrec");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]->GetNodeValueByName_Str("drReti"), "S");
  EXPECT_EQ(d[0]->GetNodeValueByName_Str("drAliq"), "10.0");
  EXPECT_EQ(d[0]->GetNodeValueByName_Str("drCSer"), "7@02");
  EXPECT_EQ(d[0]->GetNodeValueByName_Str("drLoEs"), "35");
  EXPECT_EQ(d[0]->GetNodeValueByName_Str("drLoMu"), "49904");
  EXPECT_EQ(d[1]->GetNodeValueByName_Str("drReti"), "N");
  EXPECT_EQ(d[1]->GetChildByName("drBasC"), nullptr);
  EXPECT_EQ(d[1]->GetChildByName("drVIss"), nullptr);
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("qtRegA"), "5");
  EXPECT_EQ(x.FNode->GetFirstNodeValueByName_Str("hePref"), "PARN");
  const auto t = Exporta({230}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(t.Arquivos.size(), 1u);
  TXMLX_Doc y;
  y.LoadFromFile(t.Arquivos[0]);
  EXPECT_EQ(y.FNode->GetListNodes("tompre").size(), 2u);
  Confere();
}

TEST_F(ExportacaoISS, ThemaAmbosOsTiposReducaoNumeroGasparEMontenegroGruposEArquivoRecebido) {
  Cidade(4208203, "Itajaí Thema", 24, 19);
  Cidade(4205902, "Gaspar", 24, 0);
  Cidade(4312401, "Montenegro", 23, 38);
  Empresa(270, 4208203, "82.891.805/0001-37");
  Empresa(280, 4312401, "89.237.911/0001-40");
  Empresa(281, 4312401, "92.791.243/0001-03");
  Terceiro(72, "Prestador O''Brien de Gaspar", "83.169.623/0001-10", 4205902);
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) values (2, '101', 'Análise')");
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) values (3, '107', 'Suporte & cia')");
  const int k = Servico({.Emp = 270, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Numero = "1"});
  Exec("update OKA_EMP_TMOVSERITENS set BDALIQREDBCISSSER = 40 where BDCODEMP = 270 and BDCHAVE = " + std::to_string(k));
  Servico({.Emp = 270, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 72, .Numero = "123456789012", .Atividade = 3});
  const auto r = Exporta({270}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "THEMA__000270_202403.xml");
  TXMLX_Doc x;
  x.LoadFromFile(Win1252ToUtf8(Bytes(r.Arquivos[0])), true);
  const auto n = x.FNode->GetListNodes("nota_retencao");
  ASSERT_EQ(n.size(), 2u);
  EXPECT_EQ(n[0]->AttributeByName("valor_deducao")->FValue, "40000");
  EXPECT_EQ(n[0]->AttributeByName("modelo")->FValue, "01");
  EXPECT_EQ(n[1]->AttributeByName("numero")->FValue, "1234567890");
  EXPECT_EQ(n[1]->AttributeByName("descricao_atividade")->FValue, "Suporte & cia");
  EXPECT_EQ(x.FNode->GetFirstNodeName("info_retencao")->AttributeByName("data_informacao")->FValue, "31/03/2024");
  const auto g = Exporta({270}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.CkGaspar = true});
  ASSERT_EQ(g.Arquivos.size(), 1u);
  TXMLX_Doc xg;
  xg.LoadFromFile(Win1252ToUtf8(Bytes(g.Arquivos[0])), true);
  EXPECT_EQ(xg.FNode->GetListNodes("nota_retencao").size(), 1u);
  // Montenegro.
  Servico({.Emp = 280, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"100.00"}, .Numero = "21", .Atividade = 2});
  Servico({.Emp = 280, .Data = EncodeDate(2024, 3, 6), .Terceiro = 51, .Valores = {"200.00"}, .Numero = "22", .Atividade = 3});
  Servico({.Emp = 280, .Data = EncodeDate(2024, 3, 7), .Terceiro = 51, .Valores = {"300.00"}, .Numero = "23", .Atividade = 3});
  Servico({.Emp = 281, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 72, .Valores = {"50.00"}, .Numero = "31",
           .Atividade = 3});
  const auto m = Exporta({280, 281}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(m.Arquivos.size(), 2u) << ::testing::PrintToString(m.Mensagens);
  EXPECT_EQ(fs::path(m.Arquivos[0]).filename().string(), "ISSMONTENEGRO_EMITIDO_000280_202403.xml");
  EXPECT_EQ(fs::path(m.Arquivos[1]).filename().string(), "ISSMONTENEGRO_RECEBIDO_000281_202403.xml");
  TXMLX_Doc xm;
  xm.LoadFromFile(Win1252ToUtf8(Bytes(m.Arquivos[0])), true);
  const auto gr = xm.FNode->GetListNodes("informacao");
  ASSERT_EQ(gr.size(), 2u);
  EXPECT_EQ(gr[0]->AttributeByName("basecalculo")->FValue, "10000");
  EXPECT_EQ(gr[1]->AttributeByName("basecalculo")->FValue, "50000");
  EXPECT_EQ(gr[1]->AttributeByName("atividade_desenvolvida")->FValue, "107");
  TXMLX_Doc xr;
  xr.LoadFromFile(Win1252ToUtf8(Bytes(m.Arquivos[1])), true);
  EXPECT_EQ(xr.FNode->GetFirstNodeName("nota_retencao")->AttributeByName("atividade_desenvolvida")->FValue, "00107");
  Confere();
}


TEST_F(ExportacaoISS, ServicosDoCenarioEmCadaNovoLeiaute) {
  teste::TCenarioLivros c(FBanco.Conexao());
  const auto t = teste::TCenarioLivros::ServicoTomadoPadrao();
  c.Grava(t);
  c.Grava(teste::TCenarioLivros::ServicoPrestadoPadrao());
  Exec("update TTERCEIRO set BDCODCID = " + std::to_string(cCidGiss) + " where BDCODCID is null");
  Exec("update TEMPRESAS set BDIMEMP = '7654321' where BDCODEMP = 7");
  // Another company's note of the same number.
  Servico({.Emp = 124, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 51, .Valores = {"4321.09"}, .Numero = "35"});
  Confere();
  const std::vector<std::tuple<int, const char*, int, int, std::string>> cLeiautes = {
      {3766, "Natal", 20, 50, "7654321Março2024.DS"},         {3774, "Parnamirim", 20, 55, "DMS720243.xml"},
      {3549904, "São José dos Campos", 26, 68, "DSF_000007_032024.txt"}, {3550308, "São Paulo", 26, 56, "NFTS7_202403.txt"},
      {3304600, "Rio Bonito", 19, 59, "NFTSV-RJ7_202403.txt"}, {2913, "Recife", 16, 57, "DSR-e7_202403.txt"},
      {4208203, "Itajaí Thema", 24, 19, "THEMA__000007_202403.xml"},
      {4312401, "Montenegro", 23, 38, "ISSMONTENEGRO_EMITIDO_000007_202403.xml"},
      {4300001, "Cidade do MeuISS", 23, 44, "MeuISS_000007_202403.txt"},
      {4205407, "Florianópolis", 24, 2, "DES_FLORIANOPOLIS__000007_202403.txt"},
      {4208203, "Itajaí", 24, 13, "DMS_000007_202403.txt"}};
  for (const auto& [wCid, wNome, wUF, wTipo, wArquivo] : cLeiautes) {
    Cidade(wCid, wNome, wUF, wTipo);
    Exec("update TEMPRESAS set BDCODCID = " + std::to_string(wCid) + " where BDCODEMP = 7");
    Exec("update OKA_EMP_TMOVSER set BDCODCID = " + std::to_string(wCid) + " where BDCODEMP = 7");
    const auto r = Exporta({7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    ASSERT_FALSE(r.Arquivos.empty()) << wTipo << ::testing::PrintToString(r.Mensagens);
    EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), wArquivo);
    const std::string b = Bytes(r.Arquivos[0]);
    EXPECT_EQ(b.find("432109"), std::string::npos) << wArquivo;
    EXPECT_EQ(b.find("4321.09"), std::string::npos) << wArquivo;
    const auto r2 = Exporta({7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    ASSERT_EQ(r2.Arquivos, r.Arquivos);
    // Natal's header and Parnamirim's carry the moment of writing.
    const std::regex m("(<heGeDt>[0-9]*</heGeDt>\r   <heGeHo>[0-9]*</heGeHo>)|(^A.{14})[0-9]{14}");
    EXPECT_EQ(std::regex_replace(Bytes(r2.Arquivos[0]), m, "$2"), std::regex_replace(b, m, "$2")) << wArquivo;
    Exec("delete from OKA_BASE_TVINCULOISS where BDCODCID = " + std::to_string(wCid));
  }
  Confere();
}

TEST_F(ExportacaoISS, ValorNegativoRecusaOArquivoDoMesDosNovosLeiautes) {
  Cidade(3550308, "São Paulo", 26, 56);
  Empresa(250, 3550308, "61.198.164/0001-60");
  Servico({.Emp = 250, .Data = EncodeDate(2024, 3, 5), .Tiplan = 1, .Terceiro = 51, .Valores = {"-10.00"}, .Numero = "61"});
  const auto r = Exporta({250}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  EXPECT_TRUE(r.Arquivos.empty());
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 250, documento: 61 - valor negativo em BDVALORNOTA; arquivo do mês 03 de 2024 não gravado."))
      << ::testing::PrintToString(r.Mensagens);
}

// ---- Sefinnet (Florianópolis)

TEST(ListaNotasSefinnet, SequenciasComHifenEDuasNoFimComVirgula) {
  const std::vector<std::pair<const char*, const char*>> cCasos = {
      {"1,2,3,5", "1-3,5"}, {"1,2,5", "1-2,5"}, {"5,7,8", "5,7,8"}, {"3,4,5,6", "3-6"}, {"9", "9"}, {"", ""},
      {"10,11", "10,11"},   {"301,302,303,305", "301-303,305"}};
  for (const auto& [e, r] : cCasos) EXPECT_EQ(TExportacaoSefinnetMGR::FormataListaNotas(e), r) << e;
  std::vector<std::string> wFora;
  EXPECT_EQ(TExportacaoSefinnetMGR::FormataListaNotas("1,2,A-3,5", &wFora), "1-2,5");
  EXPECT_EQ(wFora, std::vector<std::string>{"A-3"});
}

class ExportacaoSefinnet : public ExportacaoISS {
protected:
  static constexpr int cCidFloripa = 4205407;
  void SetUp() override {
    ExportacaoISS::SetUp();
    Cidade(cCidFloripa, "Florianópolis", 24, 2);
    Empresa(300, cCidFloripa, "85.204.611/0001-06");
    Empresa(301, cCidFloripa, "79.379.491/0001-83");
    Empresa(302, cCidFloripa, "21.128.339/0001-50");
    Exec("insert into OKA_BASE_TCST (BDID, BDCODCST) values (1, 9)");
    Exec("insert into OKA_BASE_TCFPS (BDID, BDCODCFPS) values (1, 9201)");
    Exec("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM, BDALIQATVM) values (2, '02.01', 'Pesquisa', 3)");
    Exec("insert into OKA_BASE_TGRAFICA (BDCODGRA, BDCGCGRA, BDNOMEGRA, BDIMGRA, BDCODCID) values (1, "
         "'07.526.557/0001-00', 'Gráfica Ilha', '4455', " + std::to_string(cCidFloripa) + ")");
    for (int t : {1, 2})
      Exec("insert into OKA_EMP_TMOVTALONSER (BDCODEMP, BDCHAVE, BDCODGRA, BDNUMDOCINI, BDNUMDOCFIM, BDESPECIE, BDSERIE, "
           "BDAUTORIZ, BDDTAUTORIZ, BDDTVAL) values (300, " + std::to_string(t) + ", 1, " + std::to_string(t * 100) + ", " +
           std::to_string(t * 100 + 99) + ", 'NFS', 'A1', '7700-" + std::to_string(t) + "', '2024-01-01', '2024-12-31')");
  }
  // A service of Florianópolis with the species of the booklets and its ISS indicator, CFPS and CST.
  int ServicoFloripa(TServico s, int prIndicador = 0) {
    const int k = Servico(s);
    Exec("update OKA_EMP_TMOVSER set BDESPECIE = 'NFS' where BDCODEMP = " + std::to_string(s.Emp) + " and BDCHAVE = " +
         std::to_string(k));
    Exec("insert into OKA_EMP_TMOVSERINDISS (BDCODEMP, BDCHAVE, BDIDCFPS, BDIDCST, BDINDICADORISS) values (" +
         std::to_string(s.Emp) + ", " + std::to_string(k) + ", 1, 1, " + std::to_string(prIndicador) + ")");
    return k;
  }
  static std::string Tipos(const std::vector<std::string>& l) {
    std::string w;
    for (const auto& x : l) w += x.substr(0, 1);
    return w;
  }
};

TEST_F(ExportacaoSefinnet, DesPorMesComTalonariosParticipantesEServicosSemRpaESemOutraEmpresa) {
  ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"1000.00"}, .Numero = "150",
                  .Atividade = 1});
  ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 3, 6), .Terceiro = 52, .Valores = {"500.00", "250.00"},
                  .Numero = "151", .Atividade = 1});
  const int k3 = ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 3, 7), .Tiplan = 1, .Terceiro = 51,
                                 .Valores = {"12.34"}, .Numero = "7001", .Atividade = 1});
  ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 4, 2), .Terceiro = 51, .Numero = "252", .Atividade = 1});
  ServicoFloripa({.Emp = 301, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"4321.09"}, .Numero = "150",
                  .Atividade = 1});
  // No combo: DES; two months, two files.
  const auto r = Exporta({300}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30));
  ASSERT_EQ(r.Arquivos.size(), 2u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DES_FLORIANOPOLIS__000300_202403.txt");
  EXPECT_EQ(fs::path(r.Arquivos[1]).filename().string(), "DES_FLORIANOPOLIS__000300_202404.txt");
  const auto l = Linhas(r.Arquivos[0]);
  // The participant company, the printing firm, the person; both booklets; E, F, R.
  EXPECT_EQ(Tipos(l), "HCPPPTTEFRL");
  EXPECT_EQ(l.back(), "L0000000011");
  EXPECT_EQ(Pos1(l[1], 2, 21), "012345685204611000106");
  EXPECT_EQ(Pos1(l[3], 2, 21), "000445507526557000100");
  EXPECT_EQ(Pos1(l[3], 393, 1), "1");
  EXPECT_EQ(Pos1(l[4], 9, 14), "39053344705   ");
  EXPECT_EQ(Pos1(l[5], 23, 10) + Pos1(l[5], 33, 14), "A1        07526557000100");
  EXPECT_EQ(Pos1(l[5], 47, 70), std::string(35, '0') + "77001" + std::string(12, '0') + "100" + std::string(12, '0') + "199");
  // E: the booklet whose range holds note 150, the note, the values, CFPS and CST 009, the rate and ISS.
  EXPECT_EQ(Pos1(l[7], 33, 15) + "|" + Pos1(l[7], 48, 8) + "|" + Pos1(l[7], 56, 15), "000000000000100|05032024|000000000000150");
  EXPECT_EQ(Pos1(l[7], 78, 14), "33000167000101");
  EXPECT_EQ(Pos1(l[7], 92, 11), "00000000107");
  EXPECT_EQ(Pos1(l[7], 104, 18), "000000000000100000");
  EXPECT_EQ(Pos1(l[7], 190, 7), "9201009");
  // F: the two items summed.
  EXPECT_EQ(Pos1(l[8], 98, 18), "000000000000075000");
  // R: 12,34 as fourteen zeros and 1234.
  EXPECT_EQ(Pos1(l[9], 88, 18), std::string(14, '0') + "1234");
  EXPECT_EQ(Pos1(l[9], 228, 3), "009");
  const std::string b = Bytes(r.Arquivos[0]);
  EXPECT_EQ(b.find("432109"), std::string::npos);
  EXPECT_EQ(Tipos(Linhas(r.Arquivos[1])), "HCPPTTEL");
  const auto r2 = Exporta({300}, EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30), {.Sefinnet = 0});
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[0]), b);
  // The service generated from payroll left out.
  Exec("insert into TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDORIGEM) values (300, " +
       std::to_string(k3) + ", 1, 1)");
  const auto s = Exporta({300}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.SemRPA = true});
  ASSERT_EQ(s.Arquivos.size(), 1u);
  EXPECT_EQ(Tipos(Linhas(s.Arquivos[0])), "HCPPPTTEFL");
  // A month without services: no file, the no-movement message.
  const auto v = Exporta({300}, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31));
  EXPECT_TRUE(v.Arquivos.empty());
  EXPECT_TRUE(Contem(v.Mensagens, "Empresa: 300 - Sem movimento para o mês 05 de 2024"));
  Confere();
}

TEST_F(ExportacaoSefinnet, GifPjTotaisPorAtividadeCanceladasNoRegistroIEAjustes) {
  for (const char* n : {"301", "302", "303", "305"})
    ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"1000.00"}, .Numero = n,
                    .Atividade = 1});
  // Cancelled: in no total; its activity has none, so it gives the record I and no J.
  ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 3, 6), .Terceiro = 51, .Numero = "304", .Situacao = 2,
                  .Atividade = 2});
  // Another ISS indicator: not in GIF_PJ.
  ServicoFloripa({.Emp = 300, .Data = EncodeDate(2024, 3, 7), .Terceiro = 51, .Numero = "306", .Atividade = 1}, 1);
  Exec("insert into OKA_EMP_TMOVSER_AJISSFLO (BDCODEMP, BDCHAVEAJISSFLO, BDREFERENCIA, BDDATAEMISSAO, BDESPECIE, BDSERIE, "
       "BDNRDOC, BDIDCFPS, BDIDCST, BDVLRCOMPENSACAO, BDVLRRETFONTE) values (300, 1, 202403, '2024-03-20', 'NFS', 'A1', "
       "99, 1, 1, 10.5, 2.25)");
  const auto r = Exporta({300}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Sefinnet = 1});
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "GIFPJ_FLORIANOPOLIS__000300_202403.txt");
  const auto l = Linhas(r.Arquivos[0]);
  EXPECT_EQ(Tipos(l), "HCIJAL");
  EXPECT_EQ(Pos1(l[2], 23, 6), "032024");
  EXPECT_EQ(Trim(Pos1(l[2], 29, 255)), "304");
  EXPECT_EQ(Pos1(l[2], 284, 3), "000");
  // The activity's rate 2,5 for items without one: ISS 100,00 on 4.000,00.
  EXPECT_EQ(Pos1(l[3], 29, 19), "0" "00000000107" "9201" "009");
  EXPECT_EQ(Pos1(l[3], 48, 18) + Pos1(l[3], 84, 18) + Pos1(l[3], 102, 18),
            "000000000000400000" "000000000000000250" "000000000000010000");
  EXPECT_EQ(Trim(Pos1(l[3], 120, 4000)), "301-303,305");
  EXPECT_EQ(Pos1(l[4], 29, 1) + Trim(Pos1(l[4], 30, 50)) + "|" + Pos1(l[4], 145, 51),
            "0NFS|9201009" "000000000000001050" "000000000000000225" "20032024");
  // GIF_ST: no entry of indicator 1 but 306.
  const auto st = Exporta({300}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Sefinnet = 2});
  ASSERT_EQ(st.Arquivos.size(), 1u);
  const auto t = Linhas(st.Arquivos[0]);
  EXPECT_EQ(Tipos(t), "HCIJL");
  EXPECT_EQ(Trim(Pos1(t[3], 120, 4000)), "306");
  EXPECT_EQ(Pos1(t[3], 29, 1), "1");
  Confere();
}

TEST_F(ExportacaoSefinnet, GifSsUmArquivoPorEmpresaDoPeriodoComNotasESocios) {
  for (int e : {300, 301, 302})
    for (int m : {1, 2})
      ServicoFloripa({.Emp = e, .Data = EncodeDate(2024, m, 10), .Terceiro = 51, .Valores = {"100.00"},
                      .Numero = std::to_string(e * 10 + m), .Atividade = 1});
  Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (300, 1, '529.982.247-25')");
  Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDDATAENTSOC, BDCODCBO, BDGRAUINST) values "
       "(300, 1, 202001, 'Sócia Maria', '2020-05-04', 2521, 8)");
  Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (300, 2, '111.444.777-35')");
  Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDDATAENTSOC, BDFALECIDO, "
       "BDDATAFALECIMENTO) values (300, 2, 202001, 'Sócio Falecido', '2020-05-04', 'TRUE', '2023-12-01')");
  const auto r = Exporta({300, 301, 302}, EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 29), {.Sefinnet = 4});
  ASSERT_EQ(r.Arquivos.size(), 3u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "GIFSS_FLORIANOPOLIS__000300_202401_202402.txt");
  EXPECT_EQ(fs::path(r.Arquivos[2]).filename().string(), "GIFSS_FLORIANOPOLIS__000302_202401_202402.txt");
  // No warning of several companies with GIF_SS.
  EXPECT_FALSE(Contem(r.Mensagens, "dados específicos do layout SEFINNET"));
  const auto l = Linhas(r.Arquivos[0]);
  // Both months' totals.
  EXPECT_EQ(Tipos(l), "HCINNSVJJL");
  EXPECT_EQ(l[3], "N01" "000000000003001" "000000000000000" "00000000" "9201" "09" "000000000010000");
  EXPECT_EQ(l[5].substr(0, 16), "S05152998224725S");
  EXPECT_EQ(Pos1(l[5], 116, 5), "25211");
  EXPECT_EQ(l[6], "V012345601");
  EXPECT_EQ(Trim(Pos1(l[8], 120, 4000)), "3002");
  const std::string b = Bytes(r.Arquivos[1]);
  EXPECT_EQ(b.find("3001"), std::string::npos);
  // Several companies with another kind: the warning, the files still written.
  const auto d = Exporta({300, 301}, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), {.Sefinnet = 1});
  EXPECT_EQ(d.Arquivos.size(), 2u);
  EXPECT_TRUE(Contem(d.Mensagens, "Empresa: 300: dados específicos do layout SEFINNET não foram informados"));
  Confere();
}

// ---- IPM

class ExportacaoIPM : public ExportacaoISS {
protected:
  static constexpr int cCidIPM = 4203907;
  void SetUp() override {
    ExportacaoISS::SetUp();
    Cidade(cCidIPM, "Caçador", 24, 6);
    Exec("update TCIDADE set BDCODTIPOEXPCODCID = 1 where BDCODCID = " + std::to_string(cCidIPM));
    Empresa(310, cCidIPM, "44.555.666/0001-99");
    Empresa(311, cCidIPM, "55.666.777/0001-88");
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP) values (310, 202001)");
    Exec("update TEMPRESAS set BDCODENQFED = 1 where BDCODEMP = 310");
    Exec("insert into OKA_BASE_TTABTIPODOCIPM (BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO) values "
         "(31, " + std::to_string(cCidIPM) + ", 202001, '1', 'Nota fiscal de serviço eletrônica')");
    Exec("insert into OKA_BASE_TTABTIPODOCIPM (BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO) values "
         "(8, " + std::to_string(cCidIPM) + ", 202001, '08', 'Cupom fiscal')");
    Exec("insert into OKA_BASE_TTABSITTRIBIPM (BDCODSIT, BDCODSITEXP, BDABREVIACAO, BDDESCRICAO) values (1, '0', 'TI', "
         "'Tributada integralmente')");
  }
  // A service with the IPM data the IPM import keeps (document type, each item's situation).
  int ServicoIPM(TServico s, bool prComDados = true) {
    s.CidadeServico = cCidIPM;
    const int k = Servico(s);
    if (!prComDados) return k;
    Exec("insert into OKA_EMP_TMOVSERCABIPM (BDCODEMP, BDCHAVE, BDTIPODOC, BDCODCID) values (" + std::to_string(s.Emp) + ", " +
         std::to_string(k) + ", 31, " + std::to_string(cCidIPM) + ")");
    for (size_t o = 1; o <= s.Valores.size(); ++o)
      Exec("insert into OKA_EMP_TMOVSERIPM (BDCODEMP, BDCHAVE, BDORDEM, BDCODSIT, BDTRIBUTAISS) values (" +
           std::to_string(s.Emp) + ", " + std::to_string(k) + ", " + std::to_string(o) + ", 1, 'S')");
    return k;
  }
  // A Redução Z coupon of 2024-03-10 with two ISS rates and the substitution value.
  void Cupom() {
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDREFLAN, BDNUMCUPFIN, BDSTICMS) values (310, 1, "
         "'2024-03-10', 202403, 555, 30)");
    Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDVLRCONTAB) values (310, 1, 1, 330)");
    Exec("insert into OKA_EMP_TREDZVARALIQISS (BDCODEMP, BDCHAVE, BDORDEMISS, BDBASEISS, BDALIQISS) values (310, 1, 1, 100, 2)");
    Exec("insert into OKA_EMP_TREDZVARALIQISS (BDCODEMP, BDCHAVE, BDORDEMISS, BDBASEISS, BDALIQISS) values (310, 1, 2, 200, 5)");
  }
};

TEST_F(ExportacaoIPM, PrestadosETomadosEmArquivosEDocumentoUmaVezComSeusItens) {
  ServicoIPM({.Emp = 310, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"1000.00", "234.50"}, .Numero = "88",
              .ISS = "61.73", .Atividade = 1, .Aliquota = "5"});
  ServicoIPM({.Emp = 310, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 52, .Valores = {"300.00"}, .Numero = "501",
              .Atividade = 1});
  ServicoIPM({.Emp = 310, .Data = EncodeDate(2024, 3, 7), .Terceiro = 51, .Numero = "89", .Atividade = 1}, false);
  ServicoIPM({.Emp = 311, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"4321.09"}, .Numero = "88",
              .Atividade = 1});
  Exec("update TTERCEIRO set BDDDDTER = 11, BDFONETER = '5555-1234' where BDCODTER = 51");
  // Without the Redução Z box the layout does not run.
  const auto x = Exporta({310}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  EXPECT_TRUE(x.Arquivos.empty());
  const auto r = Exporta({310}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.ReducaoZ = 0});
  ASSERT_EQ(r.Arquivos.size(), 2u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "IPM_E_000310_202403.txt");
  EXPECT_EQ(fs::path(r.Arquivos[1]).filename().string(), "IPM_T_000310_202403.txt");
  EXPECT_TRUE(Contem(r.Mensagens, "Empresa: 310, documento: 89 - não exportado no IPM: sem o tipo de documento do IPM."))
      << ::testing::PrintToString(r.Mensagens);
  const auto e = Linhas(r.Arquivos[0]);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0], "10;1;  ;000000000000088;03/2024;J;44555666000199;J;33000167000101;05/03/2024;"
                  "000000000001234.50;E;" + std::string(100, ' ') + ";S;");
  EXPECT_EQ(e[1], "20;1;  ;000000000000088;03/2024;J;44555666000199;J;33000167000101;0000107;005.00;"
                  "000000000001000.00;000000000000000.00;000000000000000.00;4203907;00;S;");
  EXPECT_NE(e[2].find(";005.00;000000000000234.50;"), std::string::npos) << e[2];
  EXPECT_EQ(e[3].substr(0, 20), "30;J;33000167000101;");
  // No fax: eleven blanks and ";".
  EXPECT_EQ(e[3].substr(e[3].size() - 26), ";11 5555-1234;" + std::string(11, ' ') + ";");
  const auto t = Linhas(r.Arquivos[1]);
  ASSERT_EQ(t.size(), 3u);
  // Taken from a person: the participant first.
  EXPECT_EQ(t[0].substr(0, 66), "10;2;  ;000000000000501;03/2024;J;   39053344705;F;44555666000199;");
  EXPECT_EQ(t[2].substr(0, 5), "30;F;");
  const std::string b = Bytes(r.Arquivos[0]);
  EXPECT_EQ(b.find("4321.09"), std::string::npos);
  const auto r2 = Exporta({310}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.ReducaoZ = 0});
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[0]), b);
  // Two companies of the layout: refused.
  const auto d = Exporta({310, 311}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.ReducaoZ = 0});
  EXPECT_TRUE(d.Arquivos.empty());
  EXPECT_TRUE(Contem(d.Mensagens, "dados específicos do layout IPM não foram informados"));
  Confere();
}

TEST_F(ExportacaoIPM, CupomComDuasAliquotasESubstituicaoEmDocumento08) {
  Cupom();
  const auto r = Exporta({310}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                         {.ReducaoZ = 1, .TipoDoc = "8", .Atividade = "1"});
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  const auto l = Linhas(r.Arquivos[0]);
  ASSERT_EQ(l.size(), 5u);
  std::string wTipos;
  for (const auto& x : l) wTipos += x.substr(0, 2) + " ";
  EXPECT_EQ(wTipos, "10 20 20 20 30 ");
  EXPECT_EQ(l[0].substr(0, 66), "10;1;02;000000000000555;03/2024;J;44555666000199;F;00000000000000;");
  // The coupon's value under "08": the accounting value of its CFOP lines; no Simples mark.
  EXPECT_NE(l[0].find(";10/03/2024;000000000000330.00;E;"), std::string::npos) << l[0];
  EXPECT_EQ(l[0].substr(l[0].size() - 3), ";N;");
  EXPECT_NE(l[1].find(";0000107;002.00;000000000000100.00;000000000000000.00;"), std::string::npos) << l[1];
  EXPECT_NE(l[2].find(";0000107;005.00;000000000000200.00;"), std::string::npos) << l[2];
  EXPECT_NE(l[3].find(";0009999;000.00;000000000000000.00;000000000000030.00;000000000000000.00;4203907;99;S;"),
            std::string::npos)
      << l[3];
  EXPECT_EQ(l[4].substr(0, 5), "30;F;");
  // Another document type: the first rate's base as the value, no substitution line.
  const auto o = Exporta({310}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                         {.ReducaoZ = 1, .TipoDoc = "31", .Atividade = "1"});
  ASSERT_EQ(o.Arquivos.size(), 1u);
  const auto lo = Linhas(o.Arquivos[0]);
  ASSERT_EQ(lo.size(), 4u);
  EXPECT_NE(lo[0].find(";10/03/2024;000000000000100.00;"), std::string::npos) << lo[0];
}

// ---- DMS of Itajaí

TEST_F(ExportacaoISS, DmsItajaiTabelasPorTipoNaturezasAte25RegistrosDoMesECanceladas) {
  constexpr int cItajai = 4208203;
  Cidade(cItajai, "Itajaí", 24, 13);
  Empresa(320, cItajai, "76.543.210/0001-91");
  Empresa(321, cItajai, "12.312.312/0001-30");
  Exec("update TEMPRESAS set BDLOGREMP = 'Rua', BDENDEMP = 'Hercílio Luz', BDNUMEMP = '100', BDCEPEMP = '88301-000', "
       "BDDDDEMP = 47, BDFONEEMP = '3344-5566', BDFAXEMP = '3344-556', BDEMAILEMP = 'dms@empresa.com.br' where BDCODEMP = 320");
  Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (320, 202001, 'Serviços Técnicos 320 Ltda.')");
  Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (320, 1, '529.982.247-25')");
  Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDLOGRSOC, BDENDSOC, "
       "BDCODCID) values (320, 1, 202001, 'Sócia Responsável', 'TRUE', 'Av', 'Beira Rio', " + std::to_string(cItajai) + ")");
  // The participant's registration: the version before the month, not the later one.
  Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER, BDCODCID) values (51, 202301, 'Cliente Antigo', "
       "'33.000.167/0001-01', " + std::to_string(cCidGiss) + ")");
  Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER, BDCODCID) values (51, 202406, 'Cliente Novo', "
       "'33.000.167/0001-01', " + std::to_string(cCidGiss) + ")");
  Terceiro(55, "Provider Abroad Inc", "", 0);
  Exec("update TTERCEIRO set BDCODPAIS = 639 where BDCODTER = 55");
  for (const auto& [o, c] : std::vector<std::pair<int, const char*>>{{1, "1"}, {2, "30"}, {3, "2"}})
    Exec("insert into OKA_BASE_TNATOPSER (BDORDEMNATOPSER, BDCODNATOPSER, BDDESCNATOPSER) values (" + std::to_string(o) +
         ", '" + c + "', 'Natureza " + c + "')");
  const int k1 = Servico({.Emp = 320, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"100.00", "200.00", "300.00"},
                          .Numero = "N-77", .ISS = "5", .Atividade = 1, .CidadeServico = cItajai});
  for (int o : {1, 2, 3})
    Exec("update OKA_EMP_TMOVSERITENS set BDORDEMNATOPSER = " + std::to_string(o) + " where BDCODEMP = 320 and BDCHAVE = " +
         std::to_string(k1) + " and BDORDEM = " + std::to_string(o));
  const int k2 = Servico({.Emp = 320, .Data = EncodeDate(2024, 3, 6), .Tiplan = 1, .Terceiro = 55, .Valores = {"80.00"},
                          .Numero = "9001", .Atividade = 1, .CidadeServico = cItajai});
  const int k3 = Servico({.Emp = 320, .Data = EncodeDate(2024, 3, 7), .Terceiro = 51, .Numero = "78", .Situacao = 2,
                          .Atividade = 1, .CidadeServico = cItajai});
  for (int k : {k2, k3})
    Exec("update OKA_EMP_TMOVSERITENS set BDORDEMNATOPSER = 1 where BDCODEMP = 320 and BDCHAVE = " + std::to_string(k));
  Servico({.Emp = 321, .Data = EncodeDate(2024, 3, 5), .Terceiro = 51, .Valores = {"4321.09"}, .Numero = "N-77",
           .Atividade = 1, .CidadeServico = cItajai});
  const auto r = Exporta({320}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r.Arquivos.size(), 1u) << ::testing::PrintToString(r.Mensagens);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DMS_000320_202403.txt");
  const auto l = Linhas(r.Arquivos[0]);
  std::string wTabelas;
  for (const auto& x : l) wTabelas += x.substr(0, 2) + " ";
  EXPECT_EQ(wTabelas, "10 11 10 10 20 21 21 30 31 50 ");
  EXPECT_EQ(l[0], "10#76543210000191#EMC#123456#Serviços Técnicos 320 Ltda.#Serviços Técnicos 320 Ltda.#Rua Hercílio Luz#"
                  "100###Itajaí#88301000#SC#4733445566##dms@empresa.com.br##4208203");
  EXPECT_EQ(l[1].rfind("11#76543210000191#Sócia Responsável#52998224725#Av Beira Rio#", 0), 0u) << l[1];
  EXPECT_EQ(l[2].substr(0, 38), "10#33000167000101#EFM##Cliente Antigo#");
  EXPECT_EQ(l[3].substr(0, 26), "10#999999999#EFM##Provider");
  EXPECT_EQ(l[3].substr(l[3].size() - 8), "#9999999");
  // The ISS of the items of natures 1 and 2 (up to 25), their base; no withholding.
  EXPECT_EQ(l[4], "20#76543210000191#A1#77#33000167000101#05/03/2024#0#10.00#400.00#0.00#0.00#400.00#0.00#400.00#N#4208203");
  EXPECT_EQ(l[5], "21#76543210000191#A1#77#1#Suporte#5.00#5.00#100.00#0107#1");
  EXPECT_EQ(l[6].substr(0, 25), "21#76543210000191#A1#77#3");
  EXPECT_EQ(l[7].substr(0, 33), "30#76543210000191#A1#9001#9#06/03");
  EXPECT_EQ(l[7].substr(l[7].size() - 8), "#4208203");
  EXPECT_EQ(l[9], "50#76543210000191#A1#78##07/03/2024#");
  EXPECT_TRUE(Contem(r.Mensagens, "Participante: 55. Cidade não informada!")) << ::testing::PrintToString(r.Mensagens);
  const std::string b = Bytes(r.Arquivos[0]);
  EXPECT_EQ(b.find("4321.09"), std::string::npos);
  const auto r2 = Exporta({320}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  ASSERT_EQ(r2.Arquivos, r.Arquivos);
  EXPECT_EQ(Bytes(r2.Arquivos[0]), b);
  // Issued only: 10, 11, 20, 21 and 50.
  const auto e = Exporta({320}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), {.Tipo = 1});
  ASSERT_EQ(e.Arquivos.size(), 1u);
  wTabelas.clear();
  for (const auto& x : Linhas(e.Arquivos[0])) wTabelas += x.substr(0, 2) + " ";
  EXPECT_EQ(wTabelas, "10 11 10 20 21 21 50 ");
  // A month without documents: the registrations of the company only.
  const auto v = Exporta({320}, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30));
  ASSERT_EQ(v.Arquivos.size(), 1u);
  wTabelas.clear();
  for (const auto& x : Linhas(v.Arquivos[0])) wTabelas += x.substr(0, 2) + " ";
  EXPECT_EQ(wTabelas, "10 11 ");
  Confere();
}
}  // namespace ExportacaoISSTest_
}  // namespace escrita
