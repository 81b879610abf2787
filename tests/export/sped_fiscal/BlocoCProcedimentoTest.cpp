// The block C procedure on documents typed on the entry screens (no product lines): the C100 of the
// entry and of the exit with their C190 from the fiscal items, the invalid access key told only
// under the validate option, another company without documents, and a second export equal to the
// first; the file passes the structural check and the books stay whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/headers/Observacao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace BlocoCProcedimentoTest_ {

namespace fs = std::filesystem;

class BlocoCProcedimento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta = escrita::teste::PastaDoProcesso() / "bloco_c_proc";
  std::vector<std::string> FMensagens;

  void SetUp() override {
    fs::remove_all(FPasta);
    fs::create_directories(FPasta);
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  void Parametros(int prEmpresa) {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetCODIGO(m->GetChaveServidor(prEmpresa, 0));
    m->SetREFERENCIA(202301);
    m->SetTIPOEXPCODPART(0);
    m->Post();
  }
  // The file of the company for March 2024, exported from the export screen's controls.
  std::string Exporta(int prEmpresa, bool prValidar) {
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados({prEmpresa});
    auto* wPasta = new TEdit(&wTela);
    wPasta->SetText(FPasta.string());
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    wIni->SetData(EncodeDate(2024, 3, 1));
    auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
    wFim->SetData(EncodeDate(2024, 3, 31));
    auto* wValidar = new TCheckBox_Padrao_KVT(&wTela);
    wValidar->SetChecked(prValidar);
    auto* wLista = new TInconsistencias_KVT(&wTela);
    TExportacaoSpedDBMGR* wExp = TExportacaoSpedDBMGR::CreateMgr(&wTela);
    wExp->SetCodEmp(wEmp);
    wExp->SetArquivo(wPasta);
    wExp->SetDataIni(wIni);
    wExp->SetDataFim(wFim);
    wExp->SetValidarExportacao(wValidar);
    wExp->SetInconsistencia(wLista);
    wExp->Execute();
    FMensagens.clear();
    for (const TItemInconsistencia& i : wLista->Itens()) FMensagens.push_back(i.FTitulo + " | " + i.FMensagem);
    EXPECT_EQ(wExp->GetArquivosGravados().size(), 1u);
    if (wExp->GetArquivosGravados().empty()) return std::string();
    std::ifstream f(wExp->GetArquivosGravados().front(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(s.str()), std::vector<std::string>{}) << s.str();
    return s.str();
  }
  static std::vector<std::string> BlocoC(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|C", 0) == 0) w.push_back(l);
    return w;
  }
  bool ProblemaDeChave() const {
    for (const auto& m : FMensagens)
      if (m.find("Chave de acesso") != std::string::npos) return true;
    return false;
  }
};

TEST_F(BlocoCProcedimento, TypedEntryAndExitGiveTheirC100AndC190AndTheInvalidKeyIsToldWhenValidating) {
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 55;
  wSaida.ChaveNFe = "35240311222333000181550010000000251000000251";  // check digit wrong
  c.Grava(wEntrada);
  c.Grava(wSaida);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  Parametros(teste::TCenarioLivros::cEmpresa);
  Parametros(teste::TCenarioLivros::cEmpresaDestino);

  const std::string wSemValidar = Exporta(teste::TCenarioLivros::cEmpresa, false);
  EXPECT_FALSE(ProblemaDeChave());
  const std::vector<std::string> wEsperado{
      "|C001|0|",
      // The screen stores the entry date only: DT_DOC stays empty.
      "|C100|0|1||01|00||" + wEntrada.Numero + "|||05032024|1500,00|0|0,00|0,00|1500,00|9|0,00|0,00|0,00|0,00|"
      "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190||1102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      "|C100|1|0||55|00||" + wSaida.Numero + "|" + wSaida.ChaveNFe + "|05032024|05032024|1500,00|0|0,00|0,00|1500,00|9|"
      "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190||5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      "|C990|6|"};
  EXPECT_EQ(BlocoC(wSemValidar), wEsperado);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED_INCO").AsInt64(), 0);

  // With the validate option the same lines, and the key told under C100 by the exit's key.
  const std::string wValidado = Exporta(teste::TCenarioLivros::cEmpresa, true);
  EXPECT_EQ(BlocoC(wValidado), wEsperado);
  EXPECT_TRUE(ProblemaDeChave());
  bool wAchou = false;
  for (const auto& m : FMensagens)
    wAchou |= m.rfind("Registro C100 - Notas fiscais Entrada/Saídas | Lançamento de saída Chave:       " +
                          std::to_string(wSaida.Chave) + ": Chave de acesso",
                      0) == 0;
  EXPECT_TRUE(wAchou) << ::testing::PrintToString(FMensagens);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED_INCO").AsInt64(), 0);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  // A second export: the same bytes.
  EXPECT_EQ(Exporta(teste::TCenarioLivros::cEmpresa, false), wSemValidar);

  // Another company: no document of the first one.
  EXPECT_EQ(BlocoC(Exporta(teste::TCenarioLivros::cEmpresaDestino, true)),
            (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}


// A cancelled NF-e exit (cancelled on the screen) keeps its identification in a C100 of the whole
// layout: the 20 fields after the key are empty and the line has its 29 fields (it had 28).
TEST_F(BlocoCProcedimento, CancelledExitGivesAC100OfTheWholeLayout) {
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 55;
  wSaida.ChaveNFe = "35240311222333000181550010000000251000000254";
  c.Grava(wSaida);
  c.Cancela(wSaida);
  Parametros(teste::TCenarioLivros::cEmpresa);
  const std::string wArquivo = Exporta(teste::TCenarioLivros::cEmpresa, true);
  std::vector<std::string> wC100;
  for (const auto& l : BlocoC(wArquivo))
    if (l.rfind("|C100|", 0) == 0) wC100.push_back(l);
  EXPECT_EQ(wC100, (std::vector<std::string>{"|C100|1|0||55|02||" + wSaida.Numero + "|" + wSaida.ChaveNFe + "|" +
                                             std::string(20, '|')}));
  EXPECT_EQ(Exporta(teste::TCenarioLivros::cEmpresa, true), wArquivo);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

TEST_F(BlocoCProcedimento, AnalyticRowNamesItsItemsObservationDeclaredOnce) {
  // An entry whose first item carries an observation (saved through the registry and the item's
  // manager): its C190 names the observation by its export code, 0460 declares it; the other
  // company's document without observation names none.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  Parametros(teste::TCenarioLivros::cEmpresa);
  Parametros(teste::TCenarioLivros::cEmpresaDestino);
  TComponent wDono(nullptr);
  auto* o = TObservacaoMGR::CreateMgr(&wDono, true, false, false);
  o->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
  o->Append();
  o->SetCODOBS(21);
  o->SetCODEMP(teste::TCenarioLivros::cEmpresa);
  o->SetCODEXP("OBS21");
  o->SetNOMEOBS("Diferimento | parcial");
  o->Post();
  auto* i = TLancamentoItemEntradaMGR::CreateMgr(&wDono, true);
  i->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = " + std::to_string(teste::TCenarioLivros::cEmpresa) +
                 " and BDCHAVE = " + std::to_string(wEntrada.Chave) + " and BDORDEM = 1");
  ASSERT_FALSE(i->IsEmpty());
  i->Edit();
  i->FN("BDCODOBS").SetAsInteger(21);
  i->Post();

  const std::string wArquivo = Exporta(teste::TCenarioLivros::cEmpresa, true);
  const auto wC = BlocoC(wArquivo);
  ASSERT_EQ(wC.size(), 4u) << ::testing::PrintToString(wC);
  EXPECT_EQ(wC[2], "|C190||1102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|OBS21|");
  std::vector<std::string> w0460;
  for (const auto& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|0460|", 0) == 0) w0460.push_back(l);
  EXPECT_EQ(w0460, std::vector<std::string>{"|0460|OBS21|Diferimento  parcial|"});
  EXPECT_EQ(Exporta(teste::TCenarioLivros::cEmpresa, true), wArquivo);
  // An observation without export code is named by its code, in C190 and in 0460 alike.
  FBanco.Conexao().ExecSQL("update OKA_BASE_TOBSERVACAO set BDCODEXP = '' where BDCODOBS = 21");
  const std::string wSemExp = Exporta(teste::TCenarioLivros::cEmpresa, true);
  EXPECT_EQ(BlocoC(wSemExp)[2], "|C190||1102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|21|");
  EXPECT_EQ(BlocoC(Exporta(teste::TCenarioLivros::cEmpresaDestino, true)),
            (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, ConsumerSalesNoteOfModel02GivesC350UnderProfileAOnly) {
  // An exit of model 02 typed on the exit screen: under profile A its C350 with the C390 of its
  // items (no product lines, no C370); under profile B nothing from the procedure (the day's C300
  // summary instead); cancelled, nothing.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 2;
  c.Grava(wSaida);
  Parametros(teste::TCenarioLivros::cEmpresa);
  Parametros(teste::TCenarioLivros::cEmpresaDestino);
  auto Perfil = [&](int p) {
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDPERFILSPED = " + std::to_string(p) +
                             " where BDCODEMP = " + std::to_string(teste::TCenarioLivros::cEmpresa));
  };
  Perfil(0);
  const std::string wA = Exporta(teste::TCenarioLivros::cEmpresa, true);
  const std::vector<std::string> wEsperado{
      "|C001|0|", "|C350|||" + wSaida.Numero + "|05032024||1500,00|1500,00|0,00|0,00|0,00||",
      "|C390||5102|0,00|1500,00|0,00|0,00|0,00||", "|C990|4|"};
  EXPECT_EQ(BlocoC(wA), wEsperado);
  EXPECT_EQ(Exporta(teste::TCenarioLivros::cEmpresa, true), wA);
  EXPECT_EQ(BlocoC(Exporta(teste::TCenarioLivros::cEmpresaDestino, true)),
            (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
  // Under profile B no C350: the note is in the day's summary (a note without product lines gives
  // no C320; without a last number its range is the note alone).
  Perfil(1);
  EXPECT_EQ(BlocoC(Exporta(teste::TCenarioLivros::cEmpresa, true)),
            (std::vector<std::string>{"|C001|0|", "|C300|02|||" + wSaida.Numero + "|" + wSaida.Numero +
                                                      "|05032024|1500,00|0,00|0,00||", "|C990|3|"}));
  Perfil(0);
  c.Cancela(wSaida);
  EXPECT_EQ(BlocoC(Exporta(teste::TCenarioLivros::cEmpresa, true)), (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, ConsumerSalesNoteLinesGiveC370WithTheirProductsDeclared) {
  // The model 02 exit with product lines saved through the exit lines' manager: one C370 per line in
  // item and line order, the products and their unit declared in block 0, C390 from the lines.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 2;
  c.Grava(wSaida);
  Parametros(teste::TCenarioLivros::cEmpresa);
  const int e = teste::TCenarioLivros::cEmpresa;
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDPERFILSPED = 0 where BDCODEMP = " + std::to_string(e));
  FBanco.Conexao().ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', "
                           "'Quilograma')");
  for (int p : {2, 3})
    FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) "
                             "values (" + std::to_string(e) + ", '" + std::to_string(p) + "', 'Produto " +
                             std::to_string(p) + "', 'P" + std::to_string(p) + "', 91)");
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    struct TLinha {
      int Ordem, OrdemPro, Prod;
      double Qtd;
      const char* Valor;
    };
    for (const TLinha& l : {TLinha{2, 1, 2, 2, "500"}, TLinha{1, 1, 2, 3, "600"}, TLinha{1, 2, 3, 1, "400"}}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wSaida.Chave);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      m->FN("BDQTDITEM").SetAsFloat(l.Qtd);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(std::stod(l.Valor)));
      m->Post();
    }
  }
  const std::string wArquivo = Exporta(e, true);
  EXPECT_EQ(BlocoC(wArquivo),
            (std::vector<std::string>{"|C001|0|",
                                      "|C350|||" + wSaida.Numero + "|05032024||1500,00|1500,00|0,00|0,00|0,00||",
                                      "|C370|1|P2|3,00000|KG|600,00|0,00|", "|C370|2|P3|1,00000|KG|400,00|0,00|",
                                      "|C370|3|P2|2,00000|KG|500,00|0,00|",
                                      "|C390||5102|0,00|1500,00|0,00|0,00|0,00||", "|C990|7|"}));
  std::vector<std::string> w0;
  for (const auto& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|0190|", 0) == 0 || l.rfind("|0200|", 0) == 0) w0.push_back(l.substr(0, 12));
  EXPECT_EQ(w0, (std::vector<std::string>{"|0190|KG|Qui", "|0200|P2|Pro", "|0200|P3|Pro"}));
  EXPECT_EQ(Exporta(e, true), wArquivo);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, ConsumerSalesNoteFieldsAreWrittenAsTheLayoutAsks) {
  // A model 02 exit to a consumer, its series typed with a pipe and blanks, two product lines whose
  // amounts end in a half cent (and a quantity in half of the fifth place): every amount of C350,
  // C370 and C390 is rounded half away from zero to the layout's places, the texts lose the pipe and
  // the blanks, and CNPJ_CPF holds the consumer's digits only when they are a CPF (11) or a CNPJ (14).
  teste::TCenarioLivros c(FBanco.Conexao());
  const int e = teste::TCenarioLivros::cEmpresa;
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 2;
  wSaida.Serie = " D|1 ";
  wSaida.Participante = teste::TCenarioLivros::cParticipante;
  wSaida.Itens = {teste::TItemCenario{1, teste::TCenarioLivros::cNaturezaSaida, "1499.985"}};
  c.Grava(wSaida);
  Parametros(e);
  Parametros(teste::TCenarioLivros::cEmpresaDestino);
  TConexaoBanco& b = FBanco.Conexao();
  b.ExecSQL("update TEMPRESAS set BDPERFILSPED = 0 where BDCODEMP = " + std::to_string(e));
  b.ExecSQL("update OKA_EMP_TMOVSAI set BDSUBSERIE = ' 2 ' where BDCODEMP = " + std::to_string(e) +
            " and BDCHAVE = " + std::to_string(wSaida.Chave));
  b.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, ' KG ', 'Quilograma')");
  for (int p : {2, 3})
    b.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
              std::to_string(e) + ", '" + std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 'P" +
              std::to_string(p) + "', 91)");
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    struct TLinha {
      int OrdemPro, Prod;
      double Qtd;
      const char *Valor, *Desconto, *Base, *Aliquota, *Icms;
    };
    for (const TLinha& l : {TLinha{1, 2, 1.234565, "100.005", "0.125", "100.005", "12.005", "12.005"},
                            TLinha{2, 3, 2, "1399.98", "0", "0", "0", "0"}}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wSaida.Chave);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      m->FN("BDQTDITEM").SetAsFloat(l.Qtd);
      m->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(l.Valor));
      m->FN("BDVLRDESC").SetAsCurrency(Currency::Parse(l.Desconto));
      m->FN("BDBCICMS").SetAsCurrency(Currency::Parse(l.Base));
      m->FN("BDALIQICMS").SetAsCurrency(Currency::Parse(l.Aliquota));
      m->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(l.Icms));
      m->Post();
    }
  }
  struct TCaso {
    const char* Documento;  // the consumer's registered CNPJ or CPF
    const char* Campo;      // CNPJ_CPF of the C350
  };
  for (const TCaso& k : {TCaso{"123.456.789-09", "12345678909"}, TCaso{"11.444.777/0001-61", "11444777000161"},
                         TCaso{"123.456.789-0", ""}, TCaso{"", ""}}) {
    SCOPED_TRACE(k.Documento);
    b.ExecSQL(std::string("update TTERCEIRO set BDCGCTER = '") + k.Documento +
              "' where BDCODTER = " + std::to_string(teste::TCenarioLivros::cParticipante));
    const std::string wArquivo = Exporta(e, true);
    EXPECT_EQ(BlocoC(wArquivo),
              (std::vector<std::string>{"|C001|0|",
                                        "|C350|D1|2|" + wSaida.Numero + "|05032024|" + k.Campo +
                                            "|1499,99|1499,99|0,13|0,00|0,00||",
                                        "|C370|1|P2|1,23457|KG|100,01|0,13|", "|C370|2|P3|2,00000|KG|1399,98|0,00|",
                                        "|C390||5102|0,00|1399,98|0,00|0,00|0,00||",
                                        "|C390||5102|12,01|99,88|100,01|12,01|0,00||", "|C990|7|"}));
    // (every line names a product: the validate option tells nothing of the note)
    for (const auto& m : FMensagens) EXPECT_EQ(m.find("C3"), std::string::npos) << m;
    EXPECT_EQ(Exporta(e, true), wArquivo);
  }
  EXPECT_EQ(BlocoC(Exporta(teste::TCenarioLivros::cEmpresaDestino, true)),
            (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
  EXPECT_EQ(b.ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_TRUE(teste::LivrosConferem(b));
  EXPECT_TRUE(teste::VinculosTemDono(b));
  const auto wOrfaos = teste::OrfaosDocumentos(b);
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, LineUnderAConversionFactorIsInTheFactorsUnit) {
  // An entry with three product lines saved through the entry lines' manager: one under factor 1 of
  // its product (a box of 12), one under factor 2 (a factor without unit) and one without factor. The
  // first is told in boxes, declared in 0190 and by the factor's 0220; the others in the product's
  // unit, and the factor without unit declares nothing (UNID_CONV is required). The other company's
  // factor 1 of the same product (in pieces) is not this file's.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  const int e = teste::TCenarioLivros::cEmpresa;
  Parametros(e);
  for (const char* u : {"(91, 'KG', 'Quilograma')", "(92, 'CX', 'Caixa')", "(93, 'PC', 'Peça')"})
    FBanco.Conexao().ExecSQL(std::string("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values ") +
                             u);
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) "
                           "values (" + std::to_string(e) + ", '2', 'Parafuso', 'P2', 91)");
  {
    std::unique_ptr<TDAOFactory> f(
        TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTFATCONV", "TFATCONV", 0, tpTable, ""));
    f->CommandText("select * from TFATCONV where 1 = 0");
    struct TFator {
      int Emp, Fat, Unid;
      double Fator;
    };
    for (const TFator& x : {TFator{e, 1, 92, 12}, TFator{e, 2, 0, 3}, TFator{e + 1, 1, 93, 99}}) {
      f->Append();
      f->FN("BDCODEMP").SetAsInteger(x.Emp);
      f->FN("BDCODPROD").SetAsInteger(2);
      f->FN("BDCODFATCON").SetAsInteger(x.Fat);
      if (x.Unid) f->FN("BDCODUNIMED").SetAsInteger(x.Unid);
      f->FN("BDFATORCONVER").SetAsFloat(x.Fator);
      f->Post();
    }
  }
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    for (int wFator : {1, 2, 0}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wEntrada.Chave);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(m->RecordCount());
      m->FN("BDCODPROD").SetAsInteger(2);
      m->FN("BDQTDITEM").SetAsFloat(2);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(100));
      if (wFator) m->FN("BDCODFATCON").SetAsInteger(wFator);
      m->Post();
    }
  }
  const std::string wArquivo = Exporta(e, true);
  std::vector<std::string> wUnidades, w0;
  for (const auto& l : teste::LinhasEfd(wArquivo)) {
    if (l.rfind("|C170|", 0) == 0) {
      // |C170|NUM_ITEM|COD_ITEM|DESCR_COMPL|QTD|UNID|
      size_t a = 0;
      for (int i = 0; i < 5; ++i) a = l.find('|', a + 1);
      wUnidades.push_back(l.substr(a + 1, l.find('|', a + 1) - a - 1));
    }
    if (l.rfind("|0190|", 0) == 0 || l.rfind("|0220|", 0) == 0) w0.push_back(l);
  }
  EXPECT_EQ(wUnidades, (std::vector<std::string>{"CX", "KG", "KG"}));
  EXPECT_EQ(w0, (std::vector<std::string>{"|0190|CX|Caixa|", "|0190|KG|Quilograma|", "|0220|CX|12,000000||"}));
  EXPECT_EQ(Exporta(e, true), wArquivo);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}


TEST_F(BlocoCProcedimento, LinesComeAsProducedNumberedInFileOrderEachWithItsRowWithoutText) {
  // An entry with three product lines, the second of a product registered without exit code. The
  // procedure gives its C170 lines before the C100 that sums them, the C100 numbered
  // before them, each C170 with its product (the export reads the product's registry once per
  // product); each line leaves its row with the register and the codes and without the text.
  // The file has the C100 first and the product without exit code under its own code, declared in
  // 0200.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  const int e = teste::TCenarioLivros::cEmpresa;
  Parametros(e);
  auto& wCon = FBanco.Conexao();
  wCon.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  wCon.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
               std::to_string(e) + ", '2', 'Parafuso', 'P2', 91)");
  wCon.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" + std::to_string(e) +
               ", '7', 'Porca', 91)");
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    for (int wProd : {2, 7, 2}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wEntrada.Chave);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(m->RecordCount());
      m->FN("BDCODPROD").SetAsInteger(wProd);
      m->FN("BDQTDITEM").SetAsFloat(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(100));
      m->Post();
    }
  }
  std::vector<int> wNumeros;
  std::vector<std::string> wRegistros, wProdutos;
  wCon.StartTransaction();
  // (a C170 hands its product over in N2)
  wCon.PercorreSQL("SELECT BDSEQ, BDREG, N2 FROM SP_EXPORTA_BLOCOC(" + std::to_string(e) +
                       ", DATE '2024-03-01', DATE '2024-03-31', NULL, 'False', 'RUN-TESTE', 'FALSE', 0, 1, 'FALSE')",
                   [&](const std::vector<Variant>& v) {
                     wNumeros.push_back(v[0].AsInteger());
                     wRegistros.push_back(v[1].AsString());
                     if (Trim(v[1].AsString()) == "C170") wProdutos.push_back(v[2].IsNull() ? "(nulo)" : v[2].AsString());
                   });
  const auto wLinhas = wCon.ConsultaSQL(
      "SELECT BDSEQ, BDREG, BDLINHA, BDCODPROD FROM TEXPORTACAO_SPED WHERE BDID = 'RUN-TESTE' ORDER BY BDSEQ");
  wCon.Rollback();
  EXPECT_EQ(wNumeros, (std::vector<int>{2, 3, 4, 1, 5}));
  EXPECT_EQ(wRegistros, (std::vector<std::string>{"C170", "C170", "C170", "C100", "C190"}));
  EXPECT_EQ(wProdutos, (std::vector<std::string>{"2", "7", "2"}));
  ASSERT_EQ(wLinhas.size(), 5u);
  std::vector<std::string> wTabela;
  for (const auto& l : wLinhas)
    wTabela.push_back(l[0].AsString() + " " + l[1].AsString() + (l[2].IsNull() ? "" : " com texto") +
                      (l[3].IsNull() ? "" : " " + l[3].AsString()));
  EXPECT_EQ(wTabela, (std::vector<std::string>{"1 C100", "2 C170 2", "3 C170 7", "4 C170 2", "5 C190"}));

  const std::string wArquivo = Exporta(e, true);
  std::vector<std::string> wC, w0200;
  for (const auto& l : BlocoC(wArquivo)) wC.push_back(l.substr(0, 6));
  for (const auto& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|0200|", 0) == 0) w0200.push_back(l.substr(0, l.find('|', 6) + 1));
  EXPECT_EQ(wC, (std::vector<std::string>{"|C001|", "|C100|", "|C170|", "|C170|", "|C170|", "|C190|", "|C990|"}));
  std::vector<std::string> wItens;
  for (const auto& l : BlocoC(wArquivo))
    if (l.rfind("|C170|", 0) == 0) {
      const size_t a = l.find('|', 6);
      wItens.push_back(l.substr(a + 1, l.find('|', a + 1) - a - 1));
    }
  EXPECT_EQ(wItens, (std::vector<std::string>{"P2", "7", "P2"}));
  EXPECT_EQ(w0200, (std::vector<std::string>{"|0200|7|", "|0200|P2|"}));
  EXPECT_EQ(wCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(Exporta(e, true), wArquivo);
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::VinculosTemDono(wCon));
  const auto wOrfaos = teste::OrfaosDocumentos(wCon);
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, LinesOfAnEntryAndOfAnExitComeInItemAndLineOrderWhateverOrderTheyWereSaved) {
  // An entry and an exit (model 01, the exit with C170 asked for the company's own documents), each
  // with three product lines saved out of order through the lines' managers: each document's C170
  // come numbered in item and line order with their products, the exit's after the entry's.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 1;
  c.Grava(wSaida);
  const int e = teste::TCenarioLivros::cEmpresa;
  Parametros(e);
  auto& wCon = FBanco.Conexao();
  struct TLinha {
    int Ordem, OrdemPro, Prod;
  };
  const std::vector<TLinha> wLinhas{{2, 1, 4}, {1, 2, 3}, {1, 1, 2}};
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    for (const TLinha& l : wLinhas) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wEntrada.Chave);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      m->FN("BDQTDITEM").SetAsFloat(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(100));
      m->Post();
    }
    auto* s = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    s->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    for (const TLinha& l : wLinhas) {
      s->Append();
      s->FN("BDCODEMP").SetAsInteger(e);
      s->FN("BDCHAVE").SetAsInteger(wSaida.Chave);
      s->FN("BDORDEM").SetAsInteger(l.Ordem);
      s->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      s->FN("BDCODPROD").SetAsInteger(10 + l.Prod);
      s->FN("BDQTDITEM").SetAsFloat(1);
      s->FN("BDVLRITEM").SetAsCurrency(Currency(100));
      s->Post();
    }
  }
  std::vector<std::string> w;
  wCon.StartTransaction();
  // (a C170's item number in N4, its product in N2)
  wCon.PercorreSQL("SELECT BDSEQ, BDREG, N4, N2 FROM SP_EXPORTA_BLOCOC(" + std::to_string(e) +
                       ", DATE '2024-03-01', DATE '2024-03-31', NULL, 'False', 'RUN-ORDEM', 'FALSE', 0, 1, 'TRUE')",
                   [&](const std::vector<Variant>& v) {
                     if (Trim(v[1].AsString()) == "C170")
                       w.push_back(v[0].AsString() + " " + v[2].AsString() + " " + v[3].AsString());
                   });
  wCon.Rollback();
  EXPECT_EQ(w, (std::vector<std::string>{"2 1 2", "3 2 3", "4 3 4", "7 1 12", "8 2 13", "9 3 14"}));
}

TEST_F(BlocoCProcedimento, C170FieldsAreRoundedAndCleanedAsTheLayoutWritesThem) {
  // An entry with two product lines whose values fall between the file's places: amounts of four
  // places rounded to two half away from zero (10,0050 up, 0,0049 down), a quantity of more than
  // five places, a PIS and COFINS rate of four places, a description with a pipe, a line outside
  // the stock ('false' in any case), one of a product without exit code.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  const int e = teste::TCenarioLivros::cEmpresa;
  Parametros(e);
  auto& wCon = FBanco.Conexao();
  wCon.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (94, 'KG', 'Quilo')");
  wCon.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (95, 'UN', 'Unidade')");
  wCon.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
               std::to_string(e) + ", '2', 'Parafuso | sextavado', 'P2', 94)");
  wCon.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" +
               std::to_string(e) + ", '7', 'Porca', 95)");
  struct TValores {
    int Prod;
    double Qtd;
    const char *VlItem, *VlDesc, *MovFis, *Bc, *Icms, *BcPis, *AliqPis, *Pis, *AliqCof, *Cof;
  };
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    for (const TValores& x : {TValores{2, 1.234565, "1000.0050", "0.0049", "false", "1000.0050", "180.0009", "1000.0050",
                                       "1.6500", "16.5001", "7.6000", "76.0050"},
                              TValores{7, 0.5, "0.5000", "0.0050", "True", "0.5000", "0.0900", "0.0000", "0.6500",
                                       "0.0033", "3.0000", "0.0150"}}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wEntrada.Chave);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(m->RecordCount());
      m->FN("BDCODPROD").SetAsInteger(x.Prod);
      m->FN("BDQTDITEM").SetAsFloat(x.Qtd);
      m->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(x.VlItem));
      m->FN("BDVLRDESC").SetAsCurrency(Currency::Parse(x.VlDesc));
      m->FN("BDMOVFISICO").SetAsString(x.MovFis);
      m->FN("BDBCICMS").SetAsCurrency(Currency::Parse(x.Bc));
      m->FN("BDALIQICMS").SetAsCurrency(Currency(18));
      m->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(x.Icms));
      m->FN("BDBCPIS").SetAsCurrency(Currency::Parse(x.BcPis));
      m->FN("BDALIQPIS").SetAsCurrency(Currency::Parse(x.AliqPis));
      m->FN("BDVLRPIS").SetAsCurrency(Currency::Parse(x.Pis));
      m->FN("BDALIQCOFINS").SetAsCurrency(Currency::Parse(x.AliqCof));
      m->FN("BDVLRCOFINS").SetAsCurrency(Currency::Parse(x.Cof));
      m->Post();
    }
  }
  const std::string wArquivo = Exporta(e, true);
  std::vector<std::string> wC170;
  for (const auto& l : BlocoC(wArquivo))
    if (l.rfind("|C170|", 0) == 0) wC170.push_back(l);
  EXPECT_EQ(wC170, (std::vector<std::string>{
                       "|C170|1|P2|Parafuso  sextavado|1,23457|KG|1000,01|0,00|1||1102|1102000|1000,01|18,00|180,00|"
                       "0,00|0,00|0,00||||0,00|0,00|0,00||1000,01|1,6500|||16,50||0,00|7,6000|||76,01||0,00|",
                       "|C170|2|7|Porca|0,50000|UN|0,50|0,01|0||1102|1102000|0,50|18,00|0,09|0,00|0,00|0,00||||0,00|"
                       "0,00|0,00||0,00|0,6500|||0,00||0,00|3,0000|||0,02||0,00|"}));
  EXPECT_EQ(Exporta(e, true), wArquivo);
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::VinculosTemDono(wCon));
  const auto wOrfaos = teste::OrfaosDocumentos(wCon);
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, AnalyticRowsSumTheLinesAlikeWhetherTheDocumentHasOneGroupOrSeveral) {
  // An entry's product lines saved through the entry lines' manager, with discount, freight,
  // insurance, other expenses, ST, IPI and a reduced base: while every line shares CST, CFOP and rate
  // the document has one C190, and a line of another rate added later gives a C190 of its own before
  // it (rate order) while the first keeps the same sums.
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  const int e = teste::TCenarioLivros::cEmpresa;
  Parametros(e);
  FBanco.Conexao().ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', "
                           "'Quilograma')");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) "
                           "values (" + std::to_string(e) + ", '2', 'Parafuso', 'P2', 91)");
  struct TLinha {
    int Ordem;
    const char *Aliq, *Valor, *Desc, *Frete, *Seguro, *Desp, *ST, *IPI, *BC, *ICMS, *BCST, *Red;
  };
  struct TCaso {
    std::vector<TLinha> Novas;  // the lines saved before the case's export
    std::vector<std::string> C190;
  };
  const std::string w18 = "|C190||1102|18,00|161,00|130,00|23,40|30,00|7,00|10,00|4,00||";
  const std::vector<TCaso> wCasos{
      {{TLinha{1, "18", "100", "10", "5", "2", "3", "7", "4", "80", "14.4", "30", "20"},
        TLinha{1, "18", "50", "", "", "", "", "", "", "50", "9", "", ""}},
       {w18}},
      {{TLinha{2, "12", "40", "", "", "", "", "", "", "40", "4.8", "", ""}},
       {"|C190||1102|12,00|40,00|40,00|4,80|0,00|0,00|0,00|0,00||", w18}},
  };
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
  m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
  int wOrdemPro = 0;
  for (const TCaso& k : wCasos) {
    for (const TLinha& l : k.Novas) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(wEntrada.Chave);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(++wOrdemPro);
      m->FN("BDCODPROD").SetAsInteger(2);
      m->FN("BDQTDITEM").SetAsFloat(1);
      const std::pair<const char*, const char*> wValores[] = {
          {"BDALIQICMS", l.Aliq}, {"BDVLRITEM", l.Valor}, {"BDVLRDESC", l.Desc},  {"BDVLRFRETE", l.Frete},
          {"BDVLRSEGURO", l.Seguro}, {"BDVLRDESPACESSORIA", l.Desp}, {"BDVLRST", l.ST}, {"BDVLRIPI", l.IPI},
          {"BDBCICMS", l.BC},     {"BDVLRICMS", l.ICMS}, {"BDBCST", l.BCST},   {"BDREDBCICMS", l.Red}};
      for (const auto& [wCampo, wValor] : wValores)
        if (*wValor) m->FN(wCampo).SetAsCurrency(Currency(std::stod(wValor)));
      m->Post();
    }
    const std::string wArquivo = Exporta(e, true);
    std::vector<std::string> wC190;
    for (const auto& l : BlocoC(wArquivo))
      if (l.rfind("|C190|", 0) == 0) wC190.push_back(l);
    EXPECT_EQ(wC190, k.C190);
    EXPECT_EQ(Exporta(e, true), wArquivo);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
}

TEST_F(BlocoCProcedimento, EachDocumentsLinesKeepTheirOwnCstAndNatureWhateverTheLinesBeforeThemWrote) {
  // Two entries of one nature saved as the screens save them, their product lines through the entry
  // lines' manager: the first with a line of CST 020 and then one of CST 000 (two C190, the 020 one
  // last), the second with one line of CST 000. Every line's CST, CFOP and nature are its own, in
  // the file and in the line's row, whatever the registers before it (the first entry's C100 and
  // C190) held; a second export writes the same file.
  teste::TCenarioLivros c(FBanco.Conexao());
  const int e = teste::TCenarioLivros::cEmpresa;
  auto wPrimeira = teste::TCenarioLivros::DocumentoPadrao();
  wPrimeira.Modelo = 1;
  c.Grava(wPrimeira);
  auto wSegunda = teste::TCenarioLivros::DocumentoPadrao();
  wSegunda.Modelo = 1;
  wSegunda.Chave = 31;
  wSegunda.Numero = wPrimeira.Numero + "9";  // (after the first: by date, number and key)
  c.Grava(wSegunda);
  Parametros(e);
  TConexaoBanco& b = FBanco.Conexao();
  for (const auto& [wCod, wCst] : std::vector<std::pair<int, const char*>>{{700, "000"}, {720, "020"}})
    b.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS, BDDESCRICAO) VALUES (" +
              std::to_string(wCod) + ", '" + wCst + "', 'CST " + wCst + "')");
  b.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  b.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
            std::to_string(e) + ", '2', 'Parafuso', 'P2', 91)");
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    struct TLinha {
      int Chave, OrdemPro, Cst;
      const char* Valor;
    };
    for (const TLinha& l : {TLinha{wPrimeira.Chave, 1, 720, "1000"}, TLinha{wPrimeira.Chave, 2, 700, "500"},
                            TLinha{wSegunda.Chave, 1, 700, "1500"}}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(l.Chave);
      m->FN("BDORDEM").SetAsInteger(1);
      m->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(2);
      m->FN("BDCODCSTICMS").SetAsInteger(l.Cst);
      m->FN("BDQTDITEM").SetAsFloat(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(std::stod(l.Valor)));
      m->Post();
    }
  }
  const std::string n = std::to_string(teste::TCenarioLivros::cNatureza);
  const std::string wArquivo = Exporta(e, true);
  // (C170: item number, CST, CFOP and nature, fields 2, 10, 11 and 12; C190: CST and CFOP)
  std::vector<std::string> wCampos;
  for (const auto& l : BlocoC(wArquivo)) {
    std::vector<std::string> f;
    std::stringstream ss(l);
    for (std::string x; std::getline(ss, x, '|');) f.push_back(x);
    if (f.size() > 12 && f[1] == "C170") wCampos.push_back("C170 " + f[2] + " " + f[10] + " " + f[11] + " " + f[12]);
    if (f.size() > 3 && f[1] == "C190") wCampos.push_back("C190 " + f[2] + " " + f[3]);
  }
  EXPECT_EQ(wCampos, (std::vector<std::string>{"C170 1 020 1102 " + n, "C170 2 000 1102 " + n, "C190 000 1102",
                                               "C190 020 1102", "C170 1 000 1102 " + n, "C190 000 1102"}));
  std::vector<std::string> wNaturezas;
  b.StartTransaction();
  b.PercorreSQL("SELECT BDSEQ, BDREG FROM SP_EXPORTA_BLOCOC(" + std::to_string(e) +
                    ", DATE '2024-03-01', DATE '2024-03-31', NULL, 'False', 'RUN-NAT', 'FALSE', 0, 1, 'FALSE')",
                [](const std::vector<Variant>&) {});
  for (const auto& l : b.ConsultaSQL("SELECT BDCODNAT FROM TEXPORTACAO_SPED WHERE BDID = 'RUN-NAT' AND BDREG = 'C170' "
                                     "ORDER BY BDSEQ"))
    wNaturezas.push_back(l[0].IsNull() ? "-" : l[0].AsString());
  b.Rollback();
  EXPECT_EQ(wNaturezas, (std::vector<std::string>{n, n, n}));
  EXPECT_EQ(Exporta(e, true), wArquivo);
  EXPECT_EQ(b.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_TRUE(teste::LivrosConferem(b));
  EXPECT_TRUE(teste::VinculosTemDono(b));
  const auto wOrfaos = teste::OrfaosDocumentos(b);
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(BlocoCProcedimento, EveryLineHandedOverKeepsOneRowWithItsNumberCodesAndDocument) {
  // A month as the procedure meets it: an entry of model 01 with product lines over two items (one
  // under a conversion factor of its product), an NF-e the company issued with the interstate shares
  // (C101 between its C100 and its lines) and two product lines, a cancelled NF-e (a C100 alone) and
  // a consumer sales note with two product lines (C350, C370). Every line handed over keeps exactly
  // one row of the run, with the number, register and codes it was handed over with, and the product
  // lines the key of their document; under profile C the lines name no nature. Two runs in one
  // transaction each keep their own rows; the export afterwards leaves none and writes the same
  // file twice.
  teste::TCenarioLivros c(FBanco.Conexao());
  const int e = teste::TCenarioLivros::cEmpresa;
  auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  wEntrada.Modelo = 1;
  c.Grava(wEntrada);
  auto wNfe = teste::TCenarioLivros::SaidaPadrao();
  wNfe.Modelo = 55;
  wNfe.ChaveNFe = "35240311222333000181550010000000251000000254";
  c.Grava(wNfe);
  auto wCancelada = teste::TCenarioLivros::SaidaPadrao();
  wCancelada.Modelo = 55;
  wCancelada.Chave = 26;
  wCancelada.Numero = "26";
  wCancelada.Situacao = 2;
  wCancelada.ChaveNFe = "35240311222333000181550010000000261000000260";
  c.Grava(wCancelada);
  auto wConsumidor = teste::TCenarioLivros::SaidaPadrao();
  wConsumidor.Modelo = 2;
  wConsumidor.Chave = 27;
  wConsumidor.Numero = "27";
  c.Grava(wConsumidor);
  Parametros(e);
  TConexaoBanco& b = FBanco.Conexao();
  b.ExecSQL("update OKA_EMP_TMOVSAI set BDVLR_FCP_UF_DEST = 15, BDVLRICMS_UF_DEST = 60 where BDCODEMP = " +
            std::to_string(e) + " and BDCHAVE = " + std::to_string(wNfe.Chave));
  b.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  b.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (92, 'CX', 'Caixa')");
  for (int p : {2, 3, 4})
    b.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
              std::to_string(e) + ", '" + std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 'P" +
              std::to_string(p) + "', 91)");
  {
    std::unique_ptr<TDAOFactory> f(
        TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTFATCONV", "TFATCONV", 0, tpTable, ""));
    f->CommandText("select * from TFATCONV where 1 = 0");
    f->Append();
    f->FN("BDCODEMP").SetAsInteger(e);
    f->FN("BDCODPROD").SetAsInteger(3);
    f->FN("BDCODFATCON").SetAsInteger(1);
    f->FN("BDCODUNIMED").SetAsInteger(92);
    f->FN("BDFATORCONVER").SetAsFloat(12);
    f->Post();
  }
  struct TLinha {
    int Chave, Ordem, OrdemPro, Prod, Fator;
    const char* Valor;
  };
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    for (const TLinha& l : {TLinha{wEntrada.Chave, 2, 1, 4, 0, "500.00"}, TLinha{wEntrada.Chave, 1, 2, 3, 1, "400.00"},
                            TLinha{wEntrada.Chave, 1, 1, 2, 0, "600.00"}}) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(e);
      m->FN("BDCHAVE").SetAsInteger(l.Chave);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      if (l.Fator) m->FN("BDCODFATCON").SetAsInteger(l.Fator);
      m->FN("BDQTDITEM").SetAsFloat(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(l.Valor));
      m->Post();
    }
    auto* s = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    s->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    for (const TLinha& l : {TLinha{wNfe.Chave, 2, 1, 3, 0, "500.00"}, TLinha{wNfe.Chave, 1, 1, 2, 0, "1000.00"},
                            TLinha{wConsumidor.Chave, 1, 1, 4, 0, "1000.00"},
                            TLinha{wConsumidor.Chave, 2, 1, 2, 0, "500.00"}}) {
      s->Append();
      s->FN("BDCODEMP").SetAsInteger(e);
      s->FN("BDCHAVE").SetAsInteger(l.Chave);
      s->FN("BDORDEM").SetAsInteger(l.Ordem);
      s->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
      s->FN("BDCODPROD").SetAsInteger(l.Prod);
      s->FN("BDQTDITEM").SetAsFloat(1);
      s->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(l.Valor));
      s->Post();
    }
  }
  auto Codigo = [](const Variant& v) { return v.IsNull() ? std::string("-") : Trim(v.AsString()); };
  // A run's lines as handed over and its rows: number, register, participant, observation, nature,
  // product, kind, factor. The lines hand the codes over in the slots of their register (N1..N7,
  // columns 2 to 8): a C170 its nature, product and factor in N1..N3 (a product line, '0'), a C370
  // its product in N2, a C100 its participant in N7, a C190 and a C390 their observation in N2.
  struct TCodigosEntregues {
    const char* Reg;
    int Ter, Obs, Nat, Prod, Fat;  // the slot's column, 0 for none
  };
  const TCodigosEntregues wSlots[] = {{"C170", 0, 0, 2, 3, 4}, {"C370", 0, 0, 0, 3, 0}, {"C100", 8, 0, 0, 0, 0},
                                      {"C190", 0, 3, 0, 0, 0}, {"C390", 0, 3, 0, 0, 0}};
  auto Roda = [&](const std::string& prRun, std::vector<std::string>& prEntregues, std::vector<std::string>& prLinhas) {
    b.PercorreSQL("SELECT BDSEQ, BDREG, N1, N2, N3, N4, N5, N6, N7 FROM "
                  "SP_EXPORTA_BLOCOC(" + std::to_string(e) + ", DATE '2024-03-01', DATE '2024-03-31', NULL, 'False', '" +
                      prRun + "', 'FALSE', 0, 1, 'TRUE')",
                  [&](const std::vector<Variant>& v) {
                    const std::string wReg = Trim(v[1].AsString());
                    TCodigosEntregues c{"", 0, 0, 0, 0, 0};
                    for (const auto& s : wSlots)
                      if (wReg == s.Reg) c = s;
                    auto Slot = [&](int k) { return k == 0 ? std::string("-") : Codigo(v[static_cast<size_t>(k)]); };
                    prEntregues.push_back(Codigo(v[0]) + " " + wReg + " " + Slot(c.Ter) + " " + Slot(c.Obs) + " " +
                                          Slot(c.Nat) + " " + Slot(c.Prod) + " " + (c.Prod ? "0" : "-") + " " +
                                          Slot(c.Fat));
                  });
    std::sort(prEntregues.begin(), prEntregues.end(), [](const std::string& x, const std::string& y) {
      return std::stoi(x) < std::stoi(y);
    });
    prLinhas.clear();
    for (const auto& l : b.ConsultaSQL("SELECT BDSEQ, BDREG, BDCODTER, BDCODOBS, BDCODNAT, BDCODPROD, BDPRODSER, "
                                       "BDCODFATCON, BDCHAVE FROM TEXPORTACAO_SPED WHERE BDID = '" + prRun +
                                       "' ORDER BY BDSEQ")) {
      std::string w;
      for (size_t k = 0; k + 1 < l.size(); ++k) w += (w.empty() ? "" : " ") + Codigo(l[k]);
      prLinhas.push_back(w + " @" + Codigo(l.back()));
    }
  };
  const std::string n = std::to_string(teste::TCenarioLivros::cNatureza);
  const std::string ns = std::to_string(teste::TCenarioLivros::cNaturezaSaida);
  auto Esperado = [&](bool prComNatureza) {
    const std::string ne = prComNatureza ? n : "-", nsa = prComNatureza ? ns : "-";
    const std::string ke = " @" + std::to_string(wEntrada.Chave), kn = " @" + std::to_string(wNfe.Chave),
                      kc = " @" + std::to_string(wCancelada.Chave);
    return std::vector<std::string>{
        "1 C100 - - - - - -" + ke,
        "2 C170 - - " + ne + " 2 0 -" + ke,
        "3 C170 - - " + ne + " 3 0 1" + ke,
        "4 C170 - - " + ne + " 4 0 -" + ke,
        "5 C190 - - - - - -" + ke,
        "6 C100 - - - - - -" + kn,
        "7 C101 - - - - - -" + kn,
        "8 C170 - - " + nsa + " 2 0 -" + kn,
        "9 C170 - - " + nsa + " 3 0 -" + kn,
        "10 C190 - - - - - -" + kn,
        "11 C100 - - - - - -" + kc};
  };
  for (const int wPerfil : {0, 2}) {
    SCOPED_TRACE(wPerfil);
    b.ExecSQL("update TEMPRESAS set BDPERFILSPED = " + std::to_string(wPerfil) + " where BDCODEMP = " +
              std::to_string(e));
    std::vector<std::string> wEntregues, wLinhas, wEntregues2, wLinhas2;
    b.StartTransaction();
    Roda("RUN-UM", wEntregues, wLinhas);
    Roda("RUN-DOIS", wEntregues2, wLinhas2);
    b.Rollback();
    // (the rows without the document's key are the lines as handed over, one each)
    std::vector<std::string> wSemChave;
    for (const auto& l : wLinhas) wSemChave.push_back(l.substr(0, l.find(" @")));
    EXPECT_EQ(wSemChave, wEntregues);
    EXPECT_EQ(wLinhas2, wLinhas);
    EXPECT_EQ(wEntregues2, wEntregues);
    std::vector<std::string> wBlocoC100(wLinhas.begin(), wLinhas.begin() + std::min<size_t>(wLinhas.size(), 11));
    EXPECT_EQ(wBlocoC100, Esperado(wPerfil != 2));
    // The consumer sales note under profile A: its C350, its two C370 with their products, its C390.
    std::vector<std::string> wC300(wLinhas.begin() + std::min<size_t>(wLinhas.size(), 11), wLinhas.end());
    const std::string kq = " @" + std::to_string(wConsumidor.Chave);
    if (wPerfil == 0)
      EXPECT_EQ(wC300, (std::vector<std::string>{"12 C350 - - - - - -" + kq, "13 C370 - - - 4 0 -" + kq,
                                                 "14 C370 - - - 2 0 -" + kq, "15 C390 - - - - - -" + kq}));
    else
      EXPECT_EQ(wC300, std::vector<std::string>{});
  }
  EXPECT_EQ(b.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
  b.ExecSQL("update TEMPRESAS set BDPERFILSPED = 0 where BDCODEMP = " + std::to_string(e));
  const std::string wArquivo = Exporta(e, false);
  std::vector<std::string> wRegistros;
  for (const auto& l : BlocoC(wArquivo)) wRegistros.push_back(l.substr(0, 6));
  EXPECT_EQ(wRegistros, (std::vector<std::string>{"|C001|", "|C100|", "|C170|", "|C170|", "|C170|", "|C190|",
                                                  "|C100|", "|C101|", "|C190|", "|C100|", "|C350|", "|C370|",
                                                  "|C370|", "|C390|", "|C990|"}));
  EXPECT_EQ(b.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(Exporta(e, false), wArquivo);
  EXPECT_TRUE(teste::LivrosConferem(b));
  EXPECT_TRUE(teste::VinculosTemDono(b));
  const auto wOrfaos = teste::OrfaosDocumentos(b);
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

}  // namespace BlocoCProcedimentoTest_
}  // namespace escrita
