// The real-estate outputs: the city's DAI file of the contracts a company and its branches signed,
// the DIMOB files of each company, and the data of the operations report (units held, returning,
// leaving, held at the end; payments) and of the RET assessment report.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "export/imobiliario/uExportacaoDAIMGR.h"
#include "export/imobiliario/uExportacaoDimobMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"
#include "export/imobiliario/uSQLRelOperImob.h"
#include "export/imobiliario/uSQLRelatorioRET.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoLancamentoDemaisDocumentosMGR.h"
#include "import/realestate/uImportacaoCadImobiliario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDimob.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace exportacao_imobiliaria_test {

namespace fs = std::filesystem;

std::string LeArquivo(const std::string& prNome) {
  std::ifstream f(prNome, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The lines of a CR LF file (each line must end with CR LF).
std::vector<std::string> LinhasCRLF(const std::string& prConteudo) {
  std::vector<std::string> w;
  size_t a = 0;
  for (size_t p = prConteudo.find("\r\n"); p != std::string::npos; p = prConteudo.find("\r\n", a)) {
    w.push_back(prConteudo.substr(a, p - a));
    a = p + 2;
  }
  EXPECT_EQ(a, prConteudo.size()) << "conteúdo depois da última quebra de linha";
  return w;
}

class ExportacaoImob : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  fs::path FPasta = escrita::teste::PastaDoProcesso() / "imob";
  std::string FArquivo = (FPasta / "cadastro.csv").string();

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  void SetUp() override {
    fs::remove_all(FPasta);
    fs::create_directories(FPasta);
    // São Paulo and another city.
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (10, 'São Paulo', 26, 3550308)");
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (20, 'Campinas', 26, 3509502)");
    Exec("insert into OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDDESCRICAO, BDTIPOEMPREENDEXP) "
         "values (4, 'Residencial', '01')");
    Exec("insert into OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) values (5, '02')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador Um', '11.222.333/0001-81')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Compradora Dois', '123.456.789-09')");
  }
  void TearDown() override { fs::remove_all(FPasta); }

  // A company of the registry with its row in force.
  void Empresa(int prCod, const std::string& prNome, const std::string& prCNPJ, int prCidade, int prMatriz = 0) {
    TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODMATRIZ) values (");
    w << prCod << ", ";
    w.Literal(prNome) << ", ";
    w.Literal(prCNPJ) << ", " << prCidade << ", " << prMatriz << ")";
    Exec(w.Texto());
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" + std::to_string(prCod) +
         ", 202401, 3, 4)");
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" +
         std::to_string(prCod) + ", 202401, 8)");
  }
  // A development typed through its registry's manager.
  void Empreendimento(int prEmp, int prCod, const char* prNome, int prCidade, int prSituacao) {
    auto* d = TOKA_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(FDono.get(), true);
    d->Open();
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmp);
    d->FN("BDCODEMPREENDIMENTO").SetAsInteger(prCod);
    d->FN("BDNOMEEMPRE").SetAsString(prNome);
    d->FN("BDTIPOEMPREEND").SetAsInteger(4);
    d->FN("BDCODNATEMPREEND").SetAsInteger(5);
    d->FN("BDLOGRADOURO").SetAsString("Rua");
    d->FN("BDENDERECO").SetAsString("das Flores");
    d->FN("BDNURMERO").SetAsString("10A");
    d->FN("BDCOMPLEMENTO").SetAsString("Torre 1");
    d->FN("BDBAIRRO").SetAsString("Centro");
    d->FN("BDCEP").SetAsString("01001-000");
    d->FN("BDCODCID").SetAsInteger(prCidade);
    d->FN("BDSITUACAO").SetAsInteger(prSituacao);
    d->FN("BDCODTIPO").SetAsInteger(3);
    d->FN("BDANOCONCLUSAO").SetAsInteger(2020);
    d->FN("BDAREATERRENO").SetAsCurrency(Currency::Parse("2.5"));
    d->Post();
    delete d;
  }
  // Units and contracts from the files the office receives, confirmed through the review.
  template <class T>
  void Importa(int prEmp, const std::vector<std::string>& prLinhas) {
    std::ofstream f(FArquivo, std::ios::binary);
    for (const auto& l : prLinhas) f << l << "\r\n";
    f.close();
    auto* w = T::CreateMgr(FDono.get());
    w->SetCodEmp(prEmp);
    w->SetArquivo(FArquivo);
    w->Execute();
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(w);
    u->SetListaDAO({w->GetDAO()});
    u->SetSemTela(true);
    ASSERT_TRUE(u->ExecutaImportacao());
    ASSERT_EQ(w->GetInconsistencias()->Count(), 0) << w->GetInconsistencias()->Items(0).FMensagem;
  }
  // A unit line; its property type 1 (urban) unless another is given (2 rural).
  static std::string Unidade(const std::string& prEmpre, const std::string& prDescricao, const std::string& prTipo = "1") {
    return prEmpre + ",01,02," + prDescricao + ",Rua das Flores,10,Centro,10,01001000," + prTipo +
           ",11.222.333/0001-81,1234.5,bloco 2,1,2,1,80.5,0.125,u@x.com,(11) 5555-1234,,,,";
  }
  // A contract line: development, unit, the buyer, number, date ddmmyyyy, nature as the file
  // gives it ("1" is stored 0), value.
  static std::string Contrato(int prEmpre, int prUnidade, const std::string& prNumero, const std::string& prData,
                              const std::string& prNatureza, const std::string& prValor) {
    const std::string t = "11.222.333/0001-81";
    return "x," + std::to_string(prEmpre) + "," + std::to_string(prUnidade) + "," + t + "," + t + "," + prNumero +
           "," + prData + "," + prNatureza + "," + prValor + ",,";
  }
  void Iptu(int prEmp, int prEmpre, int prUnid, const char* prNumero, bool prPrincipal) {
    TTextoSQL w("insert into OKA_EMP_TIPTUNIDIMOB (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDNRIPTU, "
                "BDIPTUPRINCIPAL) values (");
    w << prEmp << ", " << prEmpre << ", " << prUnid << ", ";
    w.Literal(prNumero) << ", ";
    w.Literal(prPrincipal ? "TRUE" : "FALSE") << ")";
    Exec(w.Texto());
  }
  void Livros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const TDialogo& d : FRespostas.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }

  // The DAI screen: company, dates, folder, branch option.
  std::string ExportaDAI(int prEmp, bool prFiliais, TDateTime prIni, TDateTime prFim) {
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetValor(prEmp);
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    wIni->SetData(prIni);
    auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
    wFim->SetData(prFim);
    auto* wDir = new TEdit(&wTela);
    wDir->SetText(FPasta.string() + "/");
    auto* x = TExportacaoDAIMGR::CreateMgr(&wTela);
    x->SetCodEmp(wEmp);
    x->SetDataIni(wIni);
    x->SetDataFim(wFim);
    x->SetArquivo(wDir);
    x->SetMatrizFilial(prFiliais);
    x->SetDataGeracao(EncodeDate(2024, 4, 5));
    x->Execute();
    return x->GetArquivoGravado();
  }
};

// ---- DAI ---------------------------------------------------------------------------------------

TEST(ExportacaoDAIRegistros, FieldsAreFilledToTheirWidths) {
  TRegistro00 e;
  e.SetRAZAO_SOCIAL(std::string(100, 'A') + std::string(20, 'B'));
  EXPECT_EQ(e.FRAZAO_SOCIAL, std::string(100, 'A'));
  e.SetCPF_CNPJ("123.456.789-09");
  EXPECT_EQ(e.FIND_PF_PJ + e.FCPF_CNPJ, "1" "00012345678909");
  e.SetCPF_CNPJ("11.222.333/0001-81");
  EXPECT_EQ(e.FIND_PF_PJ + e.FCPF_CNPJ, "2" "11222333000181");
  TRegistro10 c;
  c.SetCOD_NATUREZA(0);
  c.SetCOD_SITUACAO(9);
  c.SetVALOR_TRANSACAO("1234567890123");  // longer than its width: whole
  c.SetBAIRRO("");
  EXPECT_EQ(c.FCOD_NATUREZA + "|" + c.FCOD_SITUACAO + "|" + c.FVALOR_TRANSACAO, "1|10|1234567890123");
  EXPECT_EQ(c.FBAIRRO, std::string(50, ' '));
  TRegistros00 r;
  r.SetCodEmp(1234567);
  r.SetDataFim(EncodeDate(2024, 12, 31));
  EXPECT_EQ(r.NomeArquivo(), "DAI_SP_1234567_202412.txt");
}

TEST_F(ExportacaoImob, TheDAIFileOfAHeadOfficeAndItsBranchHasItsFixedWidthRecordsInOrder) {
  const std::string wNomeLongo = "Incorporadora " + std::string(86, 'X');  // the column's 100 characters
  Empresa(1, wNomeLongo, "11.222.333/0001-81", 10);
  Empresa(2, "Filial São", "123.456.789-09", 10, 1);
  Empresa(3, "Outra", "33.333.333/0001-91", 10);
  Empreendimento(1, 3, "Residencial A", 10, 9);
  Empreendimento(2, 5, "Residencial B", 10, 0);
  Empreendimento(3, 3, "Residencial C", 10, 0);
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(1, {Unidade("Residencial A", "A1")});
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(2, {Unidade("Residencial B", "B1")});
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(3, {Unidade("Residencial C", "C1")});
  // Company 1: a sale of 1500.00 of nature "1" (stored 0) in March, another after the period.
  Importa<TImportacaoCadContratoImobMGR>(1, {Contrato(3, 1, "C-1", "15032024", "1", "1500.00"),
                                             Contrato(3, 1, "C-2", "01042024", "2", "10.00")});
  Importa<TImportacaoCadContratoImobMGR>(2, {Contrato(5, 1, "F-1", "20032024", "3", "99.99")});
  // Another company's contract, not a branch of company 1.
  Importa<TImportacaoCadContratoImobMGR>(3, {Contrato(3, 1, "O-1", "20032024", "2", "5.00")});
  Iptu(1, 3, 1, "12345678901", true);
  Iptu(1, 3, 1, "222", false);
  Iptu(1, 3, 1, "333", false);

  const std::string wArquivo = ExportaDAI(1, true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  EXPECT_EQ(fs::path(wArquivo).filename().string(), "DAI_SP_000001_202403.txt");
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Exportação concluída com sucesso!"}));
  const std::string wConteudo = LeArquivo(wArquivo);
  const std::vector<std::string> l = LinhasCRLF(wConteudo);
  ASSERT_EQ(l.size(), 6u);
  // 00: CNPJ, the name, head office, the generation's year and month.
  EXPECT_EQ(l[0], "00" "2" "11222333000181" + wNomeLongo + "1" "202404");
  // 10: nature 0 → "1", situation 9 → "10" (one character more), value in cents, the address,
  // areas with two decimals, the ideal fraction with four.
  const std::string wEndereco = std::string(100 - 14, ' ') + "Rua das Flores";
  const std::string w10 = "10" "15032024" "1" "10" "12345678901" "000000150000" "01001000" + wEndereco +
                          std::string(17, ' ') + "10A" + std::string(43, ' ') + "Torre 1" + std::string(44, ' ') +
                          "Centro" "03" "000000008050" "000000123450" "2020" "000000000250" "001" "002" "001" "01250";
  EXPECT_EQ(l[1], w10);
  EXPECT_EQ(l[1].size(), 320u);
  EXPECT_EQ(l[2], "20" "00000000222");
  EXPECT_EQ(l[3], "20" "00000000333");
  // The branch: a CPF ("1", three leading zeros), its short name right-aligned (Windows-1252: one
  // byte for "ã"), its own contract of nature "3" → "4", no IPTU number.
  EXPECT_EQ(l[4], "00" "1" "00012345678909" + std::string(90, ' ') + "Filial S\xE3o" "2" "202404");
  EXPECT_EQ(l[5].substr(0, 2 + 8 + 1 + 1 + 11 + 12), "10" "20032024" "4" "1" "00000000000" "000000009999");
  // A second export writes the same file again.
  EXPECT_EQ(LeArquivo(ExportaDAI(1, true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31))), wConteudo);
  // Without the branch option only the head office.
  EXPECT_EQ(LinhasCRLF(LeArquivo(ExportaDAI(1, false, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)))).size(), 4u);
  Livros();
}

TEST_F(ExportacaoImob, OutsideTheCityOnlyItsDevelopmentsCountForEveryCompanyAndNoContractWritesNoFile) {
  Empresa(3, "Fora", "33.333.333/0001-91", 20);
  Empresa(4, "Filial de fora", "44.444.444/0001-91", 20, 3);
  Empresa(5, "Na cidade", "55.555.555/0001-91", 10);
  Empreendimento(3, 1, "Na cidade", 10, 0);
  Empreendimento(3, 2, "Em Campinas", 20, 0);
  Empreendimento(4, 1, "Na cidade", 10, 0);
  Empreendimento(4, 2, "Em Campinas", 20, 0);
  for (int e : {3, 4}) {
    Importa<TImportacaoCadUnidadeImobiliariaMGR>(e, {Unidade("Na cidade", "U1"), Unidade("Em Campinas", "U2")});
    Importa<TImportacaoCadContratoImobMGR>(e, {Contrato(1, 1, "SP-" + std::to_string(e), "10032024", "2", "1.00"),
                                               Contrato(2, 1, "CP-" + std::to_string(e), "11032024", "2", "2.00")});
  }
  // The head office's contract in the city is found first; its branch's contract in Campinas
  // stays out all the same.
  const std::vector<std::string> l =
      LinhasCRLF(LeArquivo(ExportaDAI(3, true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31))));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].substr(0, 2), "00");
  EXPECT_EQ(l[1].substr(0, 10), "1010032024");
  EXPECT_EQ(l[2].substr(0, 2), "00");
  EXPECT_EQ(l[3].substr(0, 10), "1010032024");

  // A company of the city without contracts in the period: the message and no file.
  FRespostas = TRespondedorRoteiro();
  EXPECT_EQ(ExportaDAI(5, true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)), "");
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Não há dados para serem exportados!"}));
  EXPECT_FALSE(fs::exists(FPasta / "DAI_SP_000005_202403.txt"));
  // Only contracts outside the city: no file either.
  EXPECT_EQ(ExportaDAI(3, false, EncodeDate(2024, 3, 11), EncodeDate(2024, 3, 31)), "");
}

// ---- DIMOB -------------------------------------------------------------------------------------

class ExportacaoDimob : public ExportacaoImob {
protected:
  void SetUp() override {
    ExportacaoImob::SetUp();
    Exec("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, BDTIPOOPEREXP) "
         "values (90, 'Venda a prazo 2', 2, '02')");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTADEBPGTO, BDCONTACREDPGTO) values (1, 8, 'OPEIMOB(2)', 101, 201, 0, 250)");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTADEBPGTO, BDCONTACREDPGTO) values (5, 8, 'PGTOIMOB', 0, 0, 150, 0)");
  }
  // An operation of the unit typed through its manager.
  void Operacao(int prEmp, int prChave, int prUnidade, TDateTime prContrato, const char* prValor,
                TDateTime prDistrato = TDateTime(), int prTer = 45) {
    auto* o = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true);
    o->Open();
    o->Append();
    o->SetCODEMP(prEmp);
    o->SetCHAVE(prChave);
    o->SetCODEMPREENDIMENTO(3);
    o->SetCODIGOUNIIMOB(prUnidade);
    o->SetCODTER(prTer);
    o->SetTIPOOPERIMOB(2);
    o->SetNRCONTRATO("C-" + std::to_string(prChave));
    o->SetDATACONTRATO(prContrato);
    if (prDistrato.Value > 0) o->SetDATADISTRATO(prDistrato);
    o->SetVLRINCIALVENDA(Currency::Parse(prValor));
    o->Post();
    delete o;
  }
  // An acquirer of operation prChave with its share, as the acquirers' screen keeps it.
  void Adquirente(int prEmp, int prChave, int prOrdem, int prTer, const char* prPerc) {
    auto* a = TOKA_EMP_TMOVADQUIRENTEMGR::CreateMgr(FDono.get(), true, false);
    a->Open();
    a->Append();
    a->SetCODEMP(prEmp);
    a->SetCHAVE(prChave);
    a->SetORDEM(prOrdem);
    a->SetCODTER(prTer);
    a->SetPERCENTUAL(Currency::Parse(prPerc));
    a->Post();
    delete a;
  }
  void Pagamento(int prEmp, int prChave, int prOrdem, TDateTime prData, const char* prRecebido, const char* prJuros) {
    auto* m = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(FDono.get(), true);
    m->Open();
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(prChave);
    m->SetORDEMPGTO(prOrdem);
    m->SetDATAPGTO(prData);
    m->SetVLRORIGPARCELA(Currency::Parse("100.00"));
    m->SetVLRTOTRECPAR(Currency::Parse(prRecebido));
    m->SetJUROSPAR(Currency::Parse(prJuros));
    m->SetCODPLANOONLINE(8);
    m->SetCHAVEPLANOONLINE(5);
    m->Post();
    delete m;
  }
  std::vector<std::string> ExportaDimob(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prEvento,
                                        const std::string& prRecibo, const std::string& prPasta) {
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados(prEmpresas);
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    wIni->SetData(prIni);
    auto* wDir = new TEdit(&wTela);
    wDir->SetText(prPasta);
    auto* wRetif = new TCheckBox_Padrao_KVT(&wTela);
    wRetif->SetChecked(!prRecibo.empty());
    auto* wRecibo = new TEdit(&wTela);
    wRecibo->SetText(prRecibo);
    auto* wEvento = new TEdit_Date_Padrao_KVT(&wTela);
    if (prEvento.Value > 0) wEvento->SetData(prEvento);
    auto* wTipo = new TComboBox(&wTela);
    auto* x = TExportacaoDimobMGR::CreateMgr(&wTela);
    x->SetCodEmp(wEmp);
    x->SetDataIni(wIni);
    x->SetArquivo(wDir);
    x->SetDeclRetif(wRetif);
    x->SetNumRecibo(wRecibo);
    x->SetDataEvento(wEvento);
    x->SetSituacaoEvento(wTipo);
    x->Execute();
    return x->GetArquivosGravados();
  }
};

// The fixture of a real-estate company over two years: its own sales of development units (one
// signed in 2023 and paid in both years, one signed in 2024, one of 2014), leases and sales it
// intermediated (from the contract file the office receives), its responsible partner, and another
// company with a sale of its own. Every file goes through the DIMOB structure check; the fields
// are read by the layout's names.
class ExportacaoDimobAnos : public ExportacaoDimob {
protected:
  void SetUp() override {
    ExportacaoDimob::SetUp();
    Exec("update TCIDADE set BDCODFED = 7107 where BDCODCID = 10");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (47, 'José Locador', '529.982.247-25')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (48, 'Inquilina Ltda', '33.000.167/0001-01')");
    Empresa(1, "Imobiliária São João", "11.222.333/0001-81", 10);
    Exec("update TEMPRESAS set BDLOGREMP = 'Av', BDENDEMP = 'Paulista', BDNUMEMP = '1000', BDBAIEMP = 'Bela Vista', "
         "BDCEPEMP = '01310-100' where BDCODEMP = 1");
    // Partners: the responsible one changes in 2024; the declaration of each year takes its own.
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (1, 1, '111.444.777-35')");
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (1, 2, '390.533.447-05')");
    Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) "
         "values (1, 1, 201001, 'Primeiro', 'TRUE')");
    Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) "
         "values (1, 2, 202402, 'Segundo', 'TRUE')");
    Empresa(2, "Outra", "22.222.222/0001-91", 10);
    Exec("update TEMPRESAS set BDENDEMP = 'Rua Um', BDNUMEMP = '5' where BDCODEMP = 2");
    for (int e : {1, 2}) {
      Empreendimento(e, 3, "Residencial", 10, 0);
      // The third unit, a rural one.
      Importa<TImportacaoCadUnidadeImobiliariaMGR>(
          e, {Unidade("Residencial", "U1"), Unidade("Residencial", "U2"), Unidade("Residencial", "Chacara", "2")});
    }
    Operacao(1, 10, 1, EncodeDate(2023, 11, 20), "250000.00");
    Pagamento(1, 10, 1, EncodeDate(2023, 12, 5), "10000.00", "0.00");
    Pagamento(1, 10, 2, EncodeDate(2024, 1, 5), "1500.25", "0.00");
    Pagamento(1, 10, 3, EncodeDate(2024, 2, 5), "1500.25", "0.00");
    Operacao(1, 11, 2, EncodeDate(2024, 3, 10), "180000.50", TDateTime(), 46);
    Operacao(1, 12, 2, EncodeDate(2014, 7, 1), "90000.00");
    Operacao(2, 30, 1, EncodeDate(2024, 5, 2), "75000.00");
    // Leases (nature "2") and intermediated sales (nature "1"): lessor or seller, then lessee or
    // buyer.
    Importa<TImportacaoCadContratoImobMGR>(
        1, {ContratoDe(1, "529.982.247-25", "33.000.167/0001-01", "LOC-2024-000017", "01042024", "2", "3500.00",
                       "350.00"),
            ContratoDe(2, "529.982.247-25", "123.456.789-09", "L2", "15092023", "2", "2000.00", "200.00"),
            ContratoDe(1, "123.456.789-09", "33.000.167/0001-01", "V-9", "20062024", "1", "400000.00", "24000.00")});
  }
  static std::string ContratoDe(int prUnidade, const std::string& prVendedor, const std::string& prComprador,
                                const std::string& prNumero, const std::string& prData, const std::string& prNatureza,
                                const std::string& prValor, const std::string& prComissao) {
    return "x,3," + std::to_string(prUnidade) + "," + prVendedor + "," + prComprador + "," + prNumero + "," + prData +
           "," + prNatureza + "," + prValor + "," + prComissao + ",";
  }
  // The lines of a company's file of a year, after the structure check.
  std::vector<std::string> Declaracao(int prEmp, int prAno, const std::string& prRecibo = "") {
    const std::vector<std::string> w =
        ExportaDimob({prEmp}, EncodeDate(prAno, 1, 1), TDateTime(), prRecibo, FPasta.string());
    EXPECT_EQ(w.size(), 1u);
    if (w.empty()) return {};
    const std::string wBytes = LeArquivo(w[0]);
    EXPECT_EQ(teste::ProblemasEstruturaDimob(wBytes), std::vector<std::string>{}) << prEmp << "/" << prAno;
    return LinhasCRLF(wBytes);
  }
  static std::vector<std::string> DoTipo(const std::vector<std::string>& prLinhas, const std::string& prTipo) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas)
      if (l.compare(0, prTipo.size(), prTipo) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(ExportacaoDimobAnos, TheDeclarationOfEachYearHoldsItsSalesLeasesAndIntermediatedSalesInTheLayout) {
  using teste::CampoDimob;
  const std::vector<std::string> l = Declaracao(1, 2024);
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l.front(), "DIMOB" + std::string(369, ' '));
  EXPECT_EQ(l.back(), "T9" + std::string(100, ' '));

  // The declarant: the 2024 responsible partner, the address without accents, the city's federal code.
  const std::string r01 = DoTipo(l, "R01").at(0);
  EXPECT_EQ(CampoDimob(r01, "CNPJ do declarante"), "11222333000181");
  EXPECT_EQ(CampoDimob(r01, "Ano-calendário"), "2024");
  EXPECT_EQ(CampoDimob(r01, "Declaração Retificadora") + CampoDimob(r01, "Número do Recibo"), "0" "0000000000");
  EXPECT_EQ(CampoDimob(r01, "Situação Especial") + CampoDimob(r01, "Data do evento situação especial") +
                CampoDimob(r01, "Código da situação especial"),
            "0" "00000000" "00");
  EXPECT_EQ(Trim(CampoDimob(r01, "Nome Empresarial")), "Imobiliaria Sao Joao");
  EXPECT_EQ(CampoDimob(r01, "CPF do Responsável"), "39053344705");
  EXPECT_EQ(Trim(CampoDimob(r01, "Endereço completo do contribuinte")),
            "Av Paulista, 1000 - Bela Vista - CEP 01310-100");
  EXPECT_EQ(CampoDimob(r01, "UF do Contribuinte") + CampoDimob(r01, "Código do Município do Contribuinte"), "SP7107");

  // The lease of 2024 (the one of 2023 belongs to the other year): rent and commission in April
  // only, the CPF of the lessor left-aligned, the contract's last six characters.
  const std::vector<std::string> r02 = DoTipo(l, "R02");
  ASSERT_EQ(r02.size(), 1u);
  EXPECT_EQ(CampoDimob(r02[0], "Sequencial"), "0000001");
  EXPECT_EQ(CampoDimob(r02[0], "CPF/CNPJ do Locador"), "52998224725   ");
  EXPECT_EQ(Trim(CampoDimob(r02[0], "Nome do Locador")), "Jose Locador");
  EXPECT_EQ(CampoDimob(r02[0], "CPF/CNPJ do Locatário"), "33000167000101");
  EXPECT_EQ(CampoDimob(r02[0], "Número do Contrato"), "000017");
  EXPECT_EQ(CampoDimob(r02[0], "Data do Contrato"), "01042024");
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(CampoDimob(r02[0], "Aluguel " + std::to_string(m)), m == 4 ? "00000000350000" : std::string(14, '0'));
    EXPECT_EQ(CampoDimob(r02[0], "Comissão " + std::to_string(m)), m == 4 ? "00000000035000" : std::string(14, '0'));
    EXPECT_EQ(CampoDimob(r02[0], "Imposto " + std::to_string(m)), std::string(14, '0'));
  }
  EXPECT_EQ(CampoDimob(r02[0], "Tipo do Imóvel") + CampoDimob(r02[0], "CEP") +
                CampoDimob(r02[0], "Código do Município do Imóvel") + CampoDimob(r02[0], "UF"),
            "U" "01001000" "7107" "SP");

  // The company's own sales: the one of 2023 still paid in 2024 (two instalments), then the one
  // signed in 2024 (nothing paid); the 2014 sale is not in this year.
  const std::vector<std::string> r03 = DoTipo(l, "R03");
  ASSERT_EQ(r03.size(), 2u);
  EXPECT_EQ(CampoDimob(r03[0], "Sequencial") + CampoDimob(r03[1], "Sequencial"), "0000001" "0000002");
  EXPECT_EQ(CampoDimob(r03[0], "Data do Contrato"), "20112023");
  EXPECT_EQ(CampoDimob(r03[0], "Valor da Operação"), "00000025000000");
  EXPECT_EQ(CampoDimob(r03[0], "Valor Pago no Ano"), "00000000300050");
  EXPECT_EQ(CampoDimob(r03[0], "CPF/CNPJ do Comprador"), "11222333000181");
  EXPECT_EQ(CampoDimob(r03[1], "CPF/CNPJ do Comprador"), "12345678909   ");
  EXPECT_EQ(Trim(CampoDimob(r03[1], "Nome do Comprador")), "Compradora Dois");
  EXPECT_EQ(CampoDimob(r03[1], "Número do Contrato"), "C-11  ");
  EXPECT_EQ(CampoDimob(r03[1], "Valor da Operação") + CampoDimob(r03[1], "Valor Pago no Ano"),
            "00000018000050" "00000000000000");

  // The intermediated sale: buyer, seller, value and commission.
  const std::vector<std::string> r04 = DoTipo(l, "R04");
  ASSERT_EQ(r04.size(), 1u);
  EXPECT_EQ(CampoDimob(r04[0], "CPF/CNPJ do Comprador") + CampoDimob(r04[0], "CPF/CNPJ do Vendedor"),
            "33000167000101" "12345678909   ");
  // The unit's own address, its street once although the unit file gives the street type apart.
  EXPECT_EQ(Trim(CampoDimob(r04[0], "Endereço do Imóvel")), "Rua das Flores, 10 bloco 2 - Centro");
  EXPECT_EQ(CampoDimob(r04[0], "Valor da Venda") + CampoDimob(r04[0], "Valor da Comissão"),
            "00000040000000" "00000002400000");

  // 2023: the first partner, the 2023 lease in September, the sale signed that year with its
  // December payment; nothing of 2024.
  const std::vector<std::string> a = Declaracao(1, 2023);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(CampoDimob(DoTipo(a, "R01").at(0), "CPF do Responsável"), "11144477735");
  ASSERT_EQ(DoTipo(a, "R02").size(), 1u);
  EXPECT_EQ(CampoDimob(DoTipo(a, "R02")[0], "Aluguel 9"), "00000000200000");
  ASSERT_EQ(DoTipo(a, "R03").size(), 1u);
  EXPECT_EQ(CampoDimob(DoTipo(a, "R03")[0], "Valor Pago no Ano"), "00000001000000");
  EXPECT_TRUE(DoTipo(a, "R04").empty());

  // 2014, before the current program's years: the sequential of five digits, every later field two
  // places earlier.
  const std::vector<std::string> v = Declaracao(1, 2014);
  ASSERT_EQ(DoTipo(v, "R03").size(), 1u);
  EXPECT_EQ(DoTipo(v, "R03")[0].size(), 247u);
  EXPECT_EQ(DoTipo(v, "R03")[0].substr(21, 5), "00001");
  EXPECT_EQ(CampoDimob(DoTipo(v, "R03")[0], "Valor da Operação"), "00000009000000");

  // Another company: its own sale only.
  const std::vector<std::string> o = Declaracao(2, 2024);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(CampoDimob(DoTipo(o, "R03").at(0), "CNPJ do declarante"), "22222222000191");
  EXPECT_EQ(CampoDimob(DoTipo(o, "R03").at(0), "Valor da Operação"), "00000007500000");
  Livros();
}

TEST_F(ExportacaoDimobAnos, ARectifyingDeclarationCarriesItsReceiptAndASecondRunWritesTheSameFile) {
  const std::vector<std::string> l = Declaracao(1, 2024, "12'34");
  const std::string r01 = DoTipo(l, "R01").at(0);
  EXPECT_EQ(teste::CampoDimob(r01, "Declaração Retificadora") + teste::CampoDimob(r01, "Número do Recibo"),
            "1" "0000001234");
  EXPECT_EQ(Declaracao(1, 2024, "12'34"), l);
  EXPECT_EQ(Mensagens().back(), "Exportação realizada com sucesso!");
  // A company without operations gets the declaration without records of operations.
  const std::vector<std::string> o = Declaracao(2, 2023);
  EXPECT_EQ(o.size(), 3u);
}

TEST_F(ExportacaoDimobAnos, ANegativeValueRefusesThatCompanysDeclarationNamingItsContract) {
  // A lease of company 2 whose stored commission is negative (the contract file's reader drops a
  // negative amount, the registry's column does not refuse one).
  Importa<TImportacaoCadContratoImobMGR>(
      2, {ContratoDe(1, "529.982.247-25", "33.000.167/0001-01", "L-31", "01082024", "2", "1000.00", "10.00")});
  Exec("update TCONTRATO_IMOBILIARIO set BDVLRCOMISSAO = -10 where BDCODEMP = 2 and BDNRCONTRATO = 'L-31'");
  std::string wErro;
  try {
    ExportaDimob({1, 2}, EncodeDate(2024, 1, 1), TDateTime(), "", FPasta.string());
  } catch (const std::exception& e) {
    wErro = e.what();
  }
  EXPECT_EQ(wErro, "Valor negativo na locação do contrato L-31: a DIMOB não aceita valores negativos.");
  // The company before it keeps its declaration; the refused one gets no file, and no success is told.
  EXPECT_EQ(teste::ProblemasEstruturaDimob(LeArquivo((FPasta / "DIMOB_000001_2024.txt").string())),
            std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(FPasta / "DIMOB_000002_2024.txt"));
  EXPECT_TRUE(Mensagens().empty());
}

// The rent receipts of a lease, entered as other documents of a type marked for the DIMOB and
// bound to the contract by its number, give the rent, the commission and the income tax withheld
// of each month they are dated in: a lease signed in an earlier year is declared in each year it
// is paid; one signed in the year without receipts keeps its value in the month it was signed.
TEST_F(ExportacaoDimobAnos, ALeaseDeclaresTheRentCommissionAndTaxOfEachMonthFromItsReceipts) {
  using teste::CampoDimob;
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDDIMOB) values (7, 'Aluguel', 'TRUE')");
  // Type, operation (1: a revenue), participant, date, number, payment, value, description, IR
  // withheld, contract number and commission at their columns of the layout of other documents.
  auto wRecibo = [](const std::string& prData, const std::string& prNumero, const std::string& prValor,
                    const std::string& prIR, const std::string& prContrato, const std::string& prComissao) {
    std::string w;
    for (int p = 1; p <= 82; ++p) {
      const std::string v = p == 1 ? "7" : p == 2 ? "1" : p == 3 ? "33.000.167/0001-01" : p == 5 ? prData
                          : p == 6 ? prNumero : p == 7 ? "V" : p == 8 ? prValor : p == 21 ? "Aluguel " + prNumero
                          : p == 35 ? prIR : p == 52 ? prContrato : p == 53 ? prComissao : "";
      w += (p > 1 ? "," : "") + ("\"" + v + "\"");
    }
    return w;
  };
  {
    std::ofstream f(FArquivo, std::ios::binary);
    for (const std::string& l : {wRecibo("20240105", "9001", "2000.00", "", "L2", "200.00"),
                                 wRecibo("20240405", "9002", "3500.00", "", "LOC-2024-000017", "350.00"),
                                 wRecibo("20240505", "9003", "3500.00", "", "LOC-2024-000017", "350.00"),
                                 wRecibo("20240605", "9004", "3500.00", "52.50", "LOC-2024-000017", "350.00"),
                                 wRecibo("20240605", "9005", "1234.56", "", "LOC-2024-000017", "")})
      f << l << "\r\n";
  }
  auto* wOcorrencias = new TInconsistencias_KVT(FDono.get());
  auto* m = TImportacaoLancamentoDemaisDocumentosMGR::CreateMgr(FDono.get());
  m->SetArquivo(FArquivo);
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 1, 1));
  m->SetDataFim(EncodeDate(2024, 12, 31));
  m->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  m->SetInconsistencias(wOcorrencias);
  m->Execute();
  ASSERT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1 and BDCHAVECONT is "
                           "not null").AsInt64Def(),
            5);

  const std::vector<std::string> l = Declaracao(1, 2024);
  const std::vector<std::string> r02 = DoTipo(l, "R02");
  ASSERT_EQ(r02.size(), 2u);
  // The lease of 2023, paid in January 2024.
  EXPECT_EQ(CampoDimob(r02[0], "Data do Contrato") + CampoDimob(r02[0], "Sequencial"), "15092023" "0000001");
  // The lease of 2024: April to June, June's two receipts summed, its tax withheld.
  EXPECT_EQ(CampoDimob(r02[1], "Número do Contrato"), "000017");
  for (int m2 = 1; m2 <= 12; ++m2) {
    const std::string n = std::to_string(m2);
    EXPECT_EQ(CampoDimob(r02[0], "Aluguel " + n), m2 == 1 ? "00000000200000" : std::string(14, '0')) << m2;
    EXPECT_EQ(CampoDimob(r02[0], "Comissão " + n), m2 == 1 ? "00000000020000" : std::string(14, '0')) << m2;
    EXPECT_EQ(CampoDimob(r02[1], "Aluguel " + n),
              m2 == 4 || m2 == 5 ? "00000000350000" : m2 == 6 ? "00000000473456" : std::string(14, '0'))
        << m2;
    EXPECT_EQ(CampoDimob(r02[1], "Comissão " + n), m2 >= 4 && m2 <= 6 ? "00000000035000" : std::string(14, '0'))
        << m2;
    EXPECT_EQ(CampoDimob(r02[1], "Imposto " + n), m2 == 6 ? "00000000005250" : std::string(14, '0')) << m2;
  }
  // 2023 keeps the lease of 2023 in the month it was signed (no receipt of that year); a second
  // run writes the same file; the other company has no lease.
  EXPECT_EQ(CampoDimob(DoTipo(Declaracao(1, 2023), "R02").at(0), "Aluguel 9"), "00000000200000");
  EXPECT_EQ(Declaracao(1, 2024), l);
  EXPECT_TRUE(DoTipo(Declaracao(2, 2024), "R02").empty());
  Livros();
}

// A sale to three buyers gives one record per buyer, each with its share of the value and of the
// payments of the year (in cents, the last buyer taking what remains, so the records add up to the
// sale); a sale undone within the year is not declared, one undone the next year is; a unit
// registered as rural is declared so.
TEST_F(ExportacaoDimobAnos, EachBuyerHasItsShareAnUndoneSaleIsLeftOutAndARuralUnitIsDeclaredSo) {
  using teste::CampoDimob;
  Adquirente(1, 10, 1, 45, "33.33");
  Adquirente(1, 10, 2, 46, "33.33");
  Adquirente(1, 10, 3, 47, "33.34");
  Operacao(1, 13, 3, EncodeDate(2024, 6, 1), "50000.00", EncodeDate(2024, 9, 1));
  Operacao(1, 14, 3, EncodeDate(2024, 10, 1), "60000.00", EncodeDate(2025, 3, 1));
  const std::vector<std::string> r03 = DoTipo(Declaracao(1, 2024), "R03");
  std::vector<std::string> w;
  for (const std::string& l : r03)
    w.push_back(CampoDimob(l, "Sequencial") + "|" + CampoDimob(l, "CPF/CNPJ do Comprador") + "|" +
                Trim(CampoDimob(l, "Número do Contrato")) + "|" + CampoDimob(l, "Valor da Operação") + "|" +
                CampoDimob(l, "Valor Pago no Ano") + "|" + CampoDimob(l, "Tipo do Imóvel"));
  EXPECT_EQ(w, (std::vector<std::string>{
                   "0000001|11222333000181|C-10|00000008332500|00000000100007|U",
                   "0000002|12345678909   |C-10|00000008332500|00000000100007|U",
                   "0000003|52998224725   |C-10|00000008335000|00000000100036|U",
                   "0000004|12345678909   |C-11|00000018000050|00000000000000|U",
                   "0000005|11222333000181|C-14|00000006000000|00000000000000|R"}));
  // The 2025 declaration has neither: the one undone in March 2025 was signed the year before and
  // has no payment in 2025.
  for (const std::string& l : DoTipo(Declaracao(1, 2025), "R03"))
    EXPECT_NE(Trim(CampoDimob(l, "Número do Contrato")), "C-14");
}

// Shares of the buyers before the last above the whole would leave the last one a negative amount
// (shares that merely do not add up to 100 % leave the last buyer what remains): the declaration is refused,
// naming the contract. A city the declaration names without the federal revenue's code refuses it
// too (the program rejects a municipality 0000), naming the city.
TEST_F(ExportacaoDimobAnos, BuyersSharesAboveTheWholeOrACityWithoutItsFederalCodeRefuseTheDeclaration) {
  auto Erro = [&] {
    try {
      ExportaDimob({1}, EncodeDate(2024, 1, 1), TDateTime(), "", FPasta.string());
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  Adquirente(1, 11, 1, 45, "120");
  Adquirente(1, 11, 2, 46, "20");
  EXPECT_EQ(Erro(), "Percentuais dos adquirentes da venda do contrato C-11 negativos ou acima de 100%: a DIMOB não "
                    "aceita valores negativos.");
  EXPECT_FALSE(fs::exists(FPasta / "DIMOB_000001_2024.txt"));
  Exec("update OKA_EMP_TMOVADQUIRENTE set BDPERCENTUAL = 80 where BDCODEMP = 1 and BDCHAVE = 11 and BDORDEM = 1");
  Exec("update TCIDADE set BDCODFED = null where BDCODCID = 10");
  EXPECT_EQ(Erro(), "O município São Paulo (IBGE 3550308) não tem o código da Receita Federal no cadastro de cidades "
                    "(da empresa 1): a DIMOB pede esse código.");
  EXPECT_FALSE(fs::exists(FPasta / "DIMOB_000001_2024.txt"));
  EXPECT_TRUE(Mensagens().empty());
}

TEST(EstruturaDimob, TheCheckNamesWhatBreaksTheLayout) {
  const std::string h = "DIMOB" + std::string(369, ' ');
  const std::string r01 = "R01" "11222333000181" "2024" "0" "0000000000" "0" "00000000" "00" +
                          std::string("Empresa") + std::string(53, ' ') + "11144477735" + "Rua A" +
                          std::string(115, ' ') + "SP" "7107" + std::string(30, ' ');
  const std::string t9 = "T9" + std::string(100, ' ');
  auto Arquivo = [](const std::vector<std::string>& prLinhas) {
    std::string w;
    for (const std::string& l : prLinhas) w += l + "\r\n";
    return w;
  };
  EXPECT_EQ(teste::ProblemasEstruturaDimob(Arquivo({h, r01, t9})), std::vector<std::string>{});
  struct TCaso {
    std::string Nome;
    std::string Bytes;
    std::string Problema;
  };
  std::string wRecibo = r01;
  wRecibo.replace(21, 1, "1");
  std::string wLetra = r01;
  wLetra.replace(103, 1, "X");
  std::string wSemMunicipio = r01;
  wSemMunicipio.replace(236, 4, "0000");
  const std::vector<TCaso> c{
      {"short line", Arquivo({h, r01.substr(0, 269), t9}), "linha 2 (R01): 269 caracteres, o leiaute pede 270"},
      {"no trailer", Arquivo({h, r01}), "0 registro(s) T9; o leiaute pede 1"},
      {"LF only", h + "\r\n" + r01 + "\r\n" + t9 + "\n", "a última linha não termina em CR LF"},
      {"rectifying without receipt", Arquivo({h, wRecibo, t9}), "linha 2 (R01): número do recibo ausente na retificadora"},
      {"letter in the CPF", Arquivo({h, wLetra, t9}),
       "linha 2 (R01), CPF do Responsável [104..114] \"X1144477735\": não numérico"},
      {"trailer before R01", Arquivo({h, t9, r01}), "linha 3 (R01): fora da ordem dos registros"},
      {"city without its federal code", Arquivo({h, wSemMunicipio, t9}),
       "linha 2 (R01), Código do Município do Contribuinte [237..240] \"0000\": município sem o código da Receita "
       "Federal"},
  };
  for (const TCaso& k : c) {
    const std::vector<std::string> p = teste::ProblemasEstruturaDimob(k.Bytes);
    EXPECT_NE(std::find(p.begin(), p.end(), k.Problema), p.end()) << k.Nome << ": " << (p.empty() ? "" : p[0]);
  }
}

// ---- operations report -------------------------------------------------------------------------

TEST_F(ExportacaoDimob, TheOperationsReportFollowsEachUnitThroughThePeriod) {
  Empresa(1, "Incorporadora", "11.222.333/0001-81", 10);
  Empresa(2, "Outra", "22.222.222/0001-91", 10);
  Empreendimento(1, 3, "Residencial", 10, 0);
  Empreendimento(2, 3, "Residencial", 10, 0);
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(
      1, {Unidade("Residencial", "nunca vendida"), Unidade("Residencial", "vendida antes"),
          Unidade("Residencial", "vendida no periodo"), Unidade("Residencial", "distrato no periodo"),
          Unidade("Residencial", "distrato antes")});
  Importa<TImportacaoCadUnidadeImobiliariaMGR>(2, {Unidade("Residencial", "da outra")});
  const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);
  Operacao(1, 20, 2, EncodeDate(2024, 1, 10), "100.00");
  Operacao(1, 21, 3, EncodeDate(2024, 3, 10), "200.00");
  Operacao(1, 22, 4, EncodeDate(2024, 1, 10), "300.00", EncodeDate(2024, 3, 20));
  Operacao(1, 23, 5, EncodeDate(2023, 6, 10), "400.00", EncodeDate(2023, 9, 1));
  // Two payments of one operation on one day, another on another day.
  Pagamento(1, 21, 1, EncodeDate(2024, 3, 15), "50.00", "1.00");
  Pagamento(1, 21, 2, EncodeDate(2024, 3, 15), "25.00", "0.50");
  Pagamento(1, 21, 3, EncodeDate(2024, 3, 16), "10.00", "0.00");
  Pagamento(1, 21, 4, EncodeDate(2024, 4, 1), "99.00", "0.00");

  TComponent wTela(nullptr);
  auto* wModelo = new TRadioGroup_Padrao_KVT(&wTela);
  wModelo->SetItemIndex(0);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({1, 2});
  auto* wDtIni = new TEdit_Date_Padrao_KVT(&wTela);
  wDtIni->SetData(wIni);
  auto* wDtFim = new TEdit_Date_Padrao_KVT(&wTela);
  wDtFim->SetData(wFim);
  auto* wEmpre = new TEdit_Codigo_Search_KVT(&wTela);
  TSQLRelOperImob r(&wTela);
  r.SetrgModelo(wModelo);
  r.SetedCodEmp(wEmp);
  r.SetdtDataInicial(wDtIni);
  r.SetdtDataFinal(wDtFim);
  r.SetedCodEmpreendimento(wEmpre);
  auto Unidades = [](TClientDataSet* d) {
    std::vector<std::string> w;
    for (d->First(); !d->Eof(); d->Next())
      w.push_back(d->AsString("BDCODEMP") + ":" + d->AsString("BDDESCRICAO"));
    std::sort(w.begin(), w.end());
    return w;
  };
  r.MontaSql();
  // Held at the start: never sold, sold in the period, the sale cancelled before the period (the
  // unit came back then); company 2's unit too.
  EXPECT_EQ(Unidades(r.GetClientDataSetSaldoInicial()),
            (std::vector<std::string>{"1:distrato antes", "1:nunca vendida", "1:vendida no periodo", "2:da outra"}));
  EXPECT_EQ(Unidades(r.GetClientDataSetEntNoPeriodo()), (std::vector<std::string>{"1:distrato no periodo"}));
  EXPECT_EQ(Unidades(r.GetClientDataSetSaiNoPeriodo()),
            (std::vector<std::string>{"1:distrato no periodo", "1:vendida no periodo"}));
  EXPECT_EQ(Unidades(r.GetClientDataSetSaiFinalPer()), (std::vector<std::string>{"1:distrato antes",
                                                                                 "1:distrato no periodo",
                                                                                 "1:nunca vendida", "2:da outra"}));
  r.GetClientDataSetSaiNoPeriodo()->Locate("BDDESCRICAO", {Variant(std::string("vendida no periodo"))});
  EXPECT_EQ(r.GetClientDataSetSaiNoPeriodo()->AsString("BDNOMETER"), "Comprador Um");
  EXPECT_EQ(r.GetClientDataSetSaiNoPeriodo()->AsCurrency("BDVLRINCIALVENDA").ToFixed(2), "200,00");
  // A development filter restricts the movements, not the balance of two companies.
  wEmpre->SetValor(99);
  r.MontaSql();
  EXPECT_EQ(r.GetClientDataSetSaldoInicial()->RecordCount(), 4);
  EXPECT_EQ(r.GetClientDataSetSaiNoPeriodo()->RecordCount(), 0);
  wEmpre->SetValor(0);

  // Payments: one row per operation and day, summed.
  wModelo->SetItemIndex(1);
  r.MontaSql();
  EXPECT_EQ(r.GetClientDataSetSaldoInicial()->RecordCount(), 0);
  std::vector<std::string> wPagamentos;
  TClientDataSet* p = r.GetClientDataSetOperImob();
  for (p->First(); !p->Eof(); p->Next())
    wPagamentos.push_back(FormatDateTime("dd/mm", p->Value("BDDATAPGTO").AsDateTime()) + " " +
                          p->AsCurrency("BDVLRTOTRECPAR").ToFixed(2) + " " + p->AsCurrency("BDJUROSPAR").ToFixed(2));
  std::sort(wPagamentos.begin(), wPagamentos.end());
  EXPECT_EQ(wPagamentos, (std::vector<std::string>{"15/03 75,00 1,50", "16/03 10,00 0,00"}));
  // No company selected: empty datasets, no query.
  wEmp->SetSelecionados({});
  r.MontaSql();
  EXPECT_TRUE(r.GetClientDataSetOperImob()->IsEmpty());
  Livros();
}

// ---- RET report --------------------------------------------------------------------------------

TEST_F(ExportacaoImob, TheRETReportSumsByDeveloperAndRateAndGivesItsDetailOnlyWhenAsked) {
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (7, 'RET', '4095')");
  struct {
    int Emp, Chave, Ref;
    const char* CNPJ;
    const char* Base;
  } wTotais[] = {{1, 1, 202403, "11.111.111/0001-11", "1000.00"},
                 {1, 2, 202403, "11.111.111/0001-11", "500.00"},
                 {2, 1, 202403, "22.222.222/0001-22", "300.00"},
                 {1, 3, 202405, "11.111.111/0001-11", "900.00"}};
  for (const auto& t : wTotais) {
    TTextoSQL w("insert into OKA_EMP_TRET1800TOT (BDCODEMP, BDCHAVETOT, BDREFERENCIA, BDCODREC, BDVARIACAO, "
                "BDCNPJINCORP, BDVLRRECORIGINAL, BDVLRRECFIN, BDVLRDESCONTO, BDVLRDISTRADO, BDBASECALCULO, BDALIQUOTA, "
                "BDVALOR) values (");
    w << t.Emp << ", " << t.Chave << ", " << t.Ref << ", 7, ";
    w.Literal("01") << ", ";
    w.Literal(t.CNPJ) << ", " << Currency::Parse(t.Base) << ", 0, 0, 0, " << Currency::Parse(t.Base) << ", "
                      << Currency::Parse("4") << ", " << Currency::Parse(t.Base) / Currency(25) << ")";
    Exec(w.Texto());
  }
  Exec("insert into OKA_EMP_TRET1800UNID (BDCODMATRIZ, BDCHAVETOT, BDREFERENCIA, BDCODEMP, BDCHAVE, BDVARIACAO, "
       "BDVLRRECORIG, BDVLRRECFIN, BDVLRDESC, BDVLRDISTCONS, BDVLRINIVENDIDO) values (1, 1, 202403, 1, 10, '01', "
       "800, 50, 20, 30, 5000)");
  TComponent wDono(nullptr);
  TSQLRelatorioRET r(&wDono);
  r.SetRefIni(202403);
  r.SetRefFim(202404);
  r.Execute();
  // Every company when none is chosen.
  EXPECT_EQ(r.GetDAORET()->RecordCount(), 3);
  EXPECT_EQ(r.GetDAORET()->FN("BDCODREC").AsString(), "4095 - 01");
  // Sums: one row per developer and rate; the rate as it is.
  std::vector<std::string> wSomas;
  TSQLMGR* s = r.GetDAORETSOMA();
  for (s->First(); !s->Eof(); s->Next())
    wSomas.push_back(s->FN("BDCNPJINCORP").AsString() + " " + s->FN("BDALIQUOTA").AsCurrency().ToFixed(2) + " " +
                     s->FN("BDBASECALCULO").AsCurrency().ToFixed(2) + " " + s->FN("BDVALOR").AsCurrency().ToFixed(2));
  std::sort(wSomas.begin(), wSomas.end());
  EXPECT_EQ(wSomas, (std::vector<std::string>{"11.111.111/0001-11 4,00 1500,00 60,00",
                                              "22.222.222/0001-22 4,00 300,00 12,00"}));
  // Detail off: its columns and no rows.
  EXPECT_EQ(r.GetDAORETDETALHAMENTO()->RecordCount(), 0);
  EXPECT_NE(r.GetDAORETDETALHAMENTO()->FindField("BDFILIAL"), nullptr);
  // Detail on, company 1 only: the unit's base is revenue plus financial less discount and
  // cancellation.
  r.SetCodEmp({1});
  r.SetDetalhamento(true);
  r.Execute();
  EXPECT_EQ(r.GetDAORET()->RecordCount(), 2);
  TSQLMGR* d = r.GetDAORETDETALHAMENTO();
  std::vector<std::string> wDetalhe;
  for (d->First(); !d->Eof(); d->Next())
    wDetalhe.push_back(d->FN("BDFILIAL").AsString() + " " + d->FN("BDBASECALCULO").AsCurrency().ToFixed(2) + " " +
                       d->FN("BDVLRINIVENDIDO").AsString());
  std::sort(wDetalhe.begin(), wDetalhe.end());
  // The total without units keeps its row with nothing of a unit.
  EXPECT_EQ(wDetalhe, (std::vector<std::string>{" 0,00 ", "1 800,00 5000"}));
}

}  // namespace exportacao_imobiliaria_test
}  // namespace escrita
