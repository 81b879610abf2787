// The DECLAN-RJ over formulas saved through their manager and exits saved through theirs: a company
// without values (header, 0100, 0200 and 9999), the quadro-2 gross revenue month by month with the
// values of two branches in Rio de Janeiro, a negative 0300 amount written without sign and reported,
// regime 2's item numbers, a cancelled transport exit out of the CFOP sums but in the municipality
// values, the state registration zero-filled, no accountant giving blanks, the report writing nothing,
// the same bytes twice and another company's rows in no file. Every file passes the layout's check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "export/formulas/uExportacaoDECLANDBMGR.h"
#include "export/formulas/uOKA_BASE_TCONFDECLANRJFORMDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoDECLANTest_ {

namespace fs = std::filesystem;

struct TDialogosDeclan : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosDeclan() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDeclan() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

struct TOpcoesTeste {
  int Plano = 0;
  int Regime = 0;
  bool EstabPrinc = false, EstabUnico = false, ApMov = false, Relatorio = false;
};

class ExportacaoDECLAN : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  int FChave = 0;
  TDialogosDeclan FDialogos;
  TInconsistencias_KVT* FLista = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Formula(int prPlano, int prQuadro, int prCampo, int prItem, const std::string& prFormula) {
    std::unique_ptr<TOKA_BASE_TCONFDECLANRJFORMMGR> m(TOKA_BASE_TCONFDECLANRJFORMMGR::CreateMgr(nullptr, true));
    m->GetConsultaConfDeclanForm(TTextoSQL("1 = 0"));
    m->Append();
    m->SetCODCONF(prPlano);
    m->SetCODQ(prQuadro);
    m->SetNUMCAMPO(prCampo);
    m->SetNUMITEM(prItem);
    m->SetDESCFORM("Item " + std::to_string(prItem));
    m->SetFORMULA(prFormula);
    m->SetINIVALIDADE(EncodeDate(2024, 1, 1));
    m->SetFIMVALIDADE(EncodeDate(2024, 12, 31));
    m->Post();
  }
  // An exit of company prEmp on the 5th of prRef (model prModelo, situation prSituacao), nature
  // 5102, of prValor, from city prCidade.
  void Saida(int prEmp, int prRef, const char* prValor, int prModelo = 55, int prSituacao = 0, int prCidade = 0) {
    const int wChave = ++FChave;
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(501);
    H->FN("BDNUMDOCINI").SetAsInteger(3000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(3000 + wChave);
    H->FN("BDMODELO").SetAsInteger(prModelo);
    H->FN("BDCODSITNF").SetAsInteger(prSituacao);
    if (prCidade) H->FN("BDCODCID").SetAsInteger(prCidade);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 5));
    H->Post();
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmp);
    I->FN("BDCHAVE").SetAsInteger(wChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(prModelo == 57 ? 5353000 : 5102000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
    I->Post();
  }
  void SetUp() override {
    char m[] = "/tmp/declanteste.XXXXXX";
    FPasta = mkdtemp(m);
    SQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE, BDCODDECLANRJ) values (9001, 'Rio de Janeiro', 19, "
        "3304557, 6001)");
    SQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE, BDCODDECLANRJ) values (9002, 'Niterói', 19, "
        "3303302, 5837)");
    SQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDDDDCONT, BDFONECONT) values (1, 'Maria Contadora', 21, "
        "'2222-3333')");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF, BDCODCONTYK, BDEMAILEMP) values "
        "(31, 'Alfa Comércio Ltda', '11.222.333/0001-81', '12.345.678', 9001, 19, 1, 'fiscal@alfa.com.br')");
    // Two branches of 31 in Rio de Janeiro; company 34 elsewhere, without accountant, short registration.
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF, BDCODMATRIZ) values "
        "(32, 'Alfa Filial Niterói', '11.222.333/0002-62', '12.345.679', 9002, 19, 31)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF, BDCODMATRIZ) values "
        "(33, 'Alfa Filial Centro', '11.222.333/0003-43', '12.345.680', 9001, 19, 31)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values "
        "(34, 'Beta Serviços', '11.444.777/0001-61', '1234', 9002, 19)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (501, 'Cliente', '22.333.444/0001-90')");
    SQL("insert into OKA_BASE_TCONFDECLANRJQ (BDCODQDECLANRJ, BDDESCQDECLANRJ) values (2, 'Receita bruta mensal')");
    SQL("insert into OKA_BASE_TCONFDECLANRJQ (BDCODQDECLANRJ, BDDESCQDECLANRJ) values (3, 'Valores')");
    SQL("insert into OKA_BASE_TCONFDECLANRJ (BDCODCONFDECLANRJ, BDDESCDECLANRJ) values (1, 'Padrão')");
    Formula(1, 2, 1, 1, "VCS(5102)");
    Formula(1, 3, 1, 5, "1234.56");
    Formula(1, 3, 2, 13, "0-10");
    Formula(1, 3, 3, 44, "7");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  TExportacaoDECLANDBMGR* Exporta(const std::vector<int>& prEmpresas, const char* prIni, const char* prFim,
                                  const TOpcoesTeste& o) {
    TComponent* wTela = new TComponent(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(wTela);
    i->SetText(prIni);
    auto* f = new TEdit_Date_Padrao_KVT(wTela);
    f->SetText(prFim);
    auto* ano = new TEdit_Date_Padrao_KVT(wTela);
    ano->SetText(prIni);
    auto* p = new TEdit(wTela);
    p->SetText(FPasta.string());
    auto* plano = new TEdit_Codigo_Search_KVT(wTela);
    if (o.Plano > 0) plano->SetValor(o.Plano);
    auto* reg = new TComboBox(wTela);
    for (const char* r : {"Normal", "Outro", "Simples"}) reg->AddItem(r, nullptr);
    reg->SetItemIndex(o.Regime);
    auto* x = TExportacaoDECLANDBMGR::CreateMgr(wTela);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetAnoBase(ano);
    x->SetArquivo(p);
    x->SetCODCONFDECLANRJ(plano);
    x->SetCbRegimeEnq(reg);
    const auto Caixa = [&](TOpcaoDeclan prOpcao, bool prMarcada) {
      auto* c = new TCheckBox(wTela);
      c->SetChecked(prMarcada);
      x->SetOpcao(prOpcao, c);
    };
    Caixa(odEstabPrincOuUnico, o.EstabPrinc);
    Caixa(odEstabUnicoNacional, o.EstabUnico);
    Caixa(odApMovOPMerc, o.ApMov);
    FLista = new TInconsistencias_KVT(wTela);
    x->SetInconsistencia(FLista);
    x->SetIsRelatorio(o.Relatorio);
    x->SetaRelatorio();
    FDialogos.Mensagens.clear();
    x->Execute();
    EXPECT_EQ(x->GetFalha(), "");
    return x;
  }
  std::string Bytes(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Linhas(const std::string& b) {
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  // The file without the moment of its generation (header positions 5 to 18).
  static std::string SemMomento(std::string b) { return b.size() > 18 ? b.replace(4, 14, 14, '#') : b; }
};

TEST_F(ExportacaoDECLAN, SemValoresQuatroLinhasEContagemNosDoisCampos) {
  Saida(34, 202403, "500.00");
  auto* x = Exporta({34}, "01/01/2024", "31/12/2024", {});
  ASSERT_EQ(x->GetArquivosGravados().size(), 1u);
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[0]).filename(), "Declan_0034_2024.dcl");
  const std::string b = Bytes("Declan_0034_2024.dcl");
  EXPECT_EQ(teste::ProblemasEstruturaDeclanRj(b), std::vector<std::string>{});
  const auto l = Linhas(b);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3].substr(34, 5), "00004");
  EXPECT_EQ(l[3].substr(355, 5), "00004");
  // A registration of four digits zero-filled to eight; no accountant: blanks.
  EXPECT_EQ(l[1].substr(19, 12), "000012342024");
  EXPECT_EQ(l[1].substr(176, 8), "00005837");
  EXPECT_EQ(l[1].substr(260, 76), std::string(76, ' '));
  // Without movement options the value block is zeros.
  EXPECT_EQ(l[2].substr(27, 240), std::string(240, '0'));
  // A second run writes the same bytes (but the moment of generation).
  Exporta({34}, "01/01/2024", "31/12/2024", {});
  EXPECT_EQ(SemMomento(Bytes("Declan_0034_2024.dcl")), SemMomento(b));
  // The report writes nothing.
  fs::remove(FPasta / "Declan_0034_2024.dcl");
  TOpcoesTeste r;
  r.Relatorio = true;
  auto* y = Exporta({34}, "01/01/2024", "31/12/2024", r);
  EXPECT_TRUE(y->GetArquivosGravados().empty());
  EXPECT_TRUE(fs::is_empty(FPasta));
  EXPECT_TRUE(FDialogos.Mensagens.empty());
}

// Register 0100 of two companies of one run: each its own name, city, responsible partner (the first
// responsible one by code; a former registration row and a partner not responsible left aside) and
// accountant; the company without accountant nor partner gets blanks. The file is WIN1252.
TEST_F(ExportacaoDECLAN, CadaEmpresaDaExecucaoTemNo0100OSeuSocioResponsavelEOSeuContador) {
  SQL("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (31, 1, '529.982.247-25')");
  SQL("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (31, 2, '111.444.777-35')");
  SQL("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (31, 3, '123.456.789-09')");
  SQL("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDDDSOC, BDTELRESSOC) "
      "values (31, 1, 202001, 'Ana Sem Responsabilidade', 'FALSE', 21, '1111-1111')");
  SQL("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDDDSOC, BDTELRESSOC) "
      "values (31, 2, 202001, 'Bruno Antigo', 'TRUE', 21, '2222-0000')");
  SQL("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDDDSOC, BDTELRESSOC) "
      "values (31, 2, 202301, 'Bruno Responsavel', 'TRUE', 21, '3333-4444')");
  SQL("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDDDSOC, BDTELRESSOC) "
      "values (31, 3, 202001, 'Carla Tambem', 'TRUE', 21, '5555-6666')");
  Saida(31, 202403, "1000.00");
  Saida(34, 202403, "500.00");
  auto* x = Exporta({31, 34}, "01/01/2024", "31/12/2024", {});
  ASSERT_EQ(x->GetArquivosGravados().size(), 2u);
  const auto a = Linhas(Bytes("Declan_0031_2024.dcl"));
  const auto b = Linhas(Bytes("Declan_0034_2024.dcl"));
  ASSERT_GE(a.size(), 2u);
  ASSERT_GE(b.size(), 2u);
  const auto Texto = [](const std::string& t, size_t n) { return t + std::string(n - t.size(), ' '); };
  EXPECT_EQ(a[1].substr(19, 8), "12345678");
  EXPECT_EQ(a[1].substr(48, 64), Texto("Alfa Com\xE9rcio Ltda", 64));
  EXPECT_EQ(a[1].substr(176, 8), "00006001");
  EXPECT_EQ(a[1].substr(184, 76), Texto("Bruno Responsavel", 64) + Texto("21", 4) + "33334444");
  EXPECT_EQ(a[1].substr(260, 76), Texto("Maria Contadora", 64) + Texto("21", 4) + "22223333");
  EXPECT_EQ(b[1].substr(48, 64), Texto("Beta Servi\xE7os", 64));
  EXPECT_EQ(b[1].substr(176, 8), "00005837");
  EXPECT_EQ(b[1].substr(184, 152), std::string(152, ' '));
  EXPECT_EQ(teste::ProblemasEstruturaDeclanRj(Bytes("Declan_0031_2024.dcl")), std::vector<std::string>{});
}

TEST_F(ExportacaoDECLAN, ReceitaMensalComFiliaisNegativoSemSinalEValoresPorCFOP) {
  // Company 31: January to March, its branches in February; company 34's sales in no file of 31.
  Saida(31, 202401, "1000.00");
  Saida(31, 202402, "2000.00");
  Saida(31, 202403, "3000.00");
  Saida(32, 202402, "150.00");
  Saida(33, 202402, "50.00");
  Saida(34, 202401, "999.00");
  // A cancelled transport exit from Rio: out of the CFOP sums, in the municipality values.
  Saida(31, 202403, "400.00", 57, 2, 9001);
  TOpcoesTeste o;
  o.Plano = 1;
  o.EstabPrinc = true;
  o.ApMov = true;
  auto* x = Exporta({31, 34}, "01/01/2024", "31/03/2024", o);
  ASSERT_EQ(x->GetArquivosGravados().size(), 2u);
  EXPECT_EQ(x->GetValorFilial(31, 32), Currency::Parse("150.00"));
  EXPECT_EQ(x->GetValorFilial(31, 33), Currency::Parse("50.00"));
  const std::string b = Bytes("Declan_0031_2024.dcl");
  EXPECT_EQ(teste::ProblemasEstruturaDeclanRj(b), std::vector<std::string>{});
  const auto l = Linhas(b);
  ASSERT_GE(l.size(), 4u);
  // 0200: exits by CFOP digit 5 (the cancelled exit left out): 6.000,00.
  EXPECT_EQ(l[2].substr(27 + 15 * 4, 15), "000000000600000");
  EXPECT_EQ(l[2].substr(27 + 15 * 7, 15), "000000000600000");
  std::vector<std::string> w0300, w0400, w0500;
  for (const std::string& x : l) {
    if (x.compare(0, 4, "0300") == 0) w0300.push_back(x.substr(20, 20));
    if (x.compare(0, 4, "0400") == 0) w0400.push_back(x.substr(20, 28));
    if (x.compare(0, 4, "0500") == 0) w0500.push_back(x.substr(19, 18));
  }
  // Each formula evaluated for each of the three months and summed; item 44 is not written with
  // regime 0; item 13's minus thirty without sign.
  EXPECT_EQ(w0300, (std::vector<std::string>{"00005000000000370368", "00013000000000003000"}));
  EXPECT_EQ(w0400, (std::vector<std::string>{"0002600006001000000000040000"}));
  ASSERT_EQ(w0500.size(), 12u);
  EXPECT_EQ(w0500[0], "01N000000000100000");
  EXPECT_EQ(w0500[1], "02N000000000220000");  // 2.000,00 and the branches' 200,00
  EXPECT_EQ(w0500[2], "03N000000000300000");
  EXPECT_EQ(w0500[3], "04N000000000000000");
  // The negative amount is reported.
  bool wAviso = false;
  for (const TItemInconsistencia& i : FLista->Itens()) wAviso = wAviso || i.FMensagem.find("valor negativo") != std::string::npos;
  EXPECT_TRUE(wAviso);
  // Company 34's file has none of 31's values.
  const auto k = Linhas(Bytes("Declan_0034_2024.dcl"));
  EXPECT_EQ(teste::ProblemasEstruturaDeclanRj(Bytes("Declan_0034_2024.dcl")), std::vector<std::string>{});
  for (const std::string& x : k) EXPECT_EQ(x.find("600000"), std::string::npos) << x;
  // Monthly rows: twelve per company of the quadro-2 item.
  int n = 0;
  TClientDataSet* r = x->GetDataSetVlrRecBruta();
  for (r->First(); !r->Eof(); r->Next()) n += r->AsInteger("BDCODEMP") == 31;
  EXPECT_EQ(n, 12);
}

TEST_F(ExportacaoDECLAN, RegimeDoisItensRenumeradosECodigosDeMunicipio) {
  Saida(31, 202405, "100.00", 57, 0, 9001);
  TOpcoesTeste o;
  o.Plano = 1;
  o.Regime = 2;
  Exporta({31}, "01/01/2024", "31/12/2024", o);
  const std::string b = Bytes("Declan_0031_2024.dcl");
  EXPECT_EQ(teste::ProblemasEstruturaDeclanRj(b), std::vector<std::string>{});
  std::vector<std::string> w;
  for (const std::string& x : Linhas(b))
    if (x.compare(0, 4, "0300") == 0 || x.compare(0, 4, "0400") == 0) w.push_back(x.substr(0, 4) + x.substr(19, 6));
  EXPECT_EQ(w, (std::vector<std::string>{"0300S00005", "0300S00048", "0300S00044", "0400S00053"}));
  EXPECT_EQ(Linhas(b)[1][32], 'S');
}

TEST_F(ExportacaoDECLAN, ValidadeDasFormulasEArvoreDoPlano) {
  std::unique_ptr<TOKA_BASE_TCONFDECLANRJFORMMGR> m(TOKA_BASE_TCONFDECLANRJFORMMGR::CreateMgr(nullptr, false));
  m->GetConsultaConfDeclanForm(TTextoSQL());
  ASSERT_EQ(m->RecordCount(), 4);
  EXPECT_EQ(m->GetINIVALIDADE(), EncodeDate(2024, 1, 1));
  EXPECT_EQ(m->GetFIMVALIDADE(), EncodeDate(2024, 12, 31));
  const std::string s = m->GetConsultaPadraoTreeViewGrouPlano(1, 0, "");
  std::vector<std::string> w;
  FBanco.Conexao().PercorreSQL(s, [&w](const std::vector<Variant>& r) {
    w.push_back(r[0].AsStringDef() + " " + r[1].AsStringDef() + " " + r[5].AsStringDef());
  });
  EXPECT_EQ(w, (std::vector<std::string>{"0 2 ", "1 2 1", "0 3 ", "1 3 5", "1 3 13", "1 3 44"}));
}

}  // namespace ExportacaoDECLANTest_
}  // namespace escrita
