// The DFC export over formulas saved through their manager and exits saved through theirs: each
// formula evaluated once per month and summed, the integer part of a value written in fifteen digits,
// values that round to zero and quadro 58 left out, quadro 56's item numbers zero-filled on the left
// and the others' on the right, the header with the year, the accountant's CRC and the record count,
// one file per company with its own plan and sums, the screen's plan first, no plan giving the header
// alone, the quadro report, and the formula tree of a plan. Every file passes the layout's widths.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "export/dfc/uExportacaoDFCDBMGR.h"
#include "export/dfc/uOKA_BASE_TCONFDFCFORMDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoDFCTest_ {

namespace fs = std::filesystem;

// The widths of the file: the header "1", the kind (2), the state registration's digits, the CNPJ's
// 14, the year (4), "00F", the CRC (15), "8", 59 blanks and the count (3) of the item records that
// follow, each "2", the item (4) and the value (15), all digits.
std::vector<std::string> ProblemasLarguraDFC(const std::vector<std::string>& prLinhas, size_t prDigitosIE) {
  std::vector<std::string> w;
  const auto Digitos = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; };
  if (prLinhas.empty()) return {"arquivo vazio"};
  const std::string& h = prLinhas[0];
  const size_t n = 1 + 2 + prDigitosIE + 14 + 4 + 2 + 1 + 15 + 1 + 59 + 3;
  if (h.size() != n) return {"cabeçalho de " + std::to_string(h.size()) + " caracteres, esperados " + std::to_string(n)};
  const size_t p = 3 + prDigitosIE + 14;
  if (h[0] != '1' || !Digitos(h.substr(3, prDigitosIE + 14 + 4)) || h.substr(p + 4, 3) != "00F" || h[p + 22] != '8' ||
      h.substr(p + 23, 59) != std::string(59, ' '))
    w.push_back("cabeçalho fora do leiaute: " + h);
  if (h.substr(n - 3) != (std::string(3, '0') + std::to_string(prLinhas.size() - 1)).substr(std::to_string(prLinhas.size() - 1).size()))
    w.push_back("contagem " + h.substr(n - 3) + ", itens " + std::to_string(prLinhas.size() - 1));
  for (size_t i = 1; i < prLinhas.size(); ++i)
    if (prLinhas[i].size() != 20 || prLinhas[i][0] != '2' || !Digitos(prLinhas[i].substr(1)))
      w.push_back("linha " + std::to_string(i + 1) + " fora do leiaute: " + prLinhas[i]);
  return w;
}

struct TDialogosDFC : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosDFC() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDFC() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoDFC : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  int FChave = 0;
  TDialogosDFC FDialogos;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // A formula of a plan, as the configuration screen saves it.
  void Formula(int prPlano, int prQuadro, int prItem, int prCampo, const std::string& prFormula) {
    std::unique_ptr<TOKA_BASE_TCONFDFCFORMMGR> m(TOKA_BASE_TCONFDFCFORMMGR::CreateMgr(nullptr, true));
    m->getConsultaConfDFCForm(TTextoSQL("1 = 0"));
    m->Append();
    m->SetCODCONF(prPlano);
    m->SetCODQ(prQuadro);
    m->SetNUMITEM(prItem);
    m->SetNUMCAMPO(prCampo);
    m->SetDESCFORM("Item " + std::to_string(prItem));
    m->SetFORMULA(prFormula);
    m->Post();
  }
  // A sale of company prEmp on the 5th of prRef, nature 5102, of prValor.
  void Venda(int prEmp, int prRef, const char* prValor) {
    const int wChave = ++FChave;
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(501);
    H->FN("BDNUMDOCINI").SetAsInteger(2000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(2000 + wChave);
    H->FN("BDMODELO").SetAsInteger(55);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 5));
    H->Post();
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmp);
    I->FN("BDCHAVE").SetAsInteger(wChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(5102000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
    I->Post();
  }
  void SetUp() override {
    char m[] = "/tmp/dfcteste.XXXXXX";
    FPasta = mkdtemp(m);
    SQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCRCCONT) values (1, 'Maria Contadora', "
        "'MG-012345/O-6')");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCONTYK) values (21, 'Alfa Comércio', "
        "'11.222.333/0001-81', '062.307.904.0081', 1)");
    SQL("update TEMPRESAS set BDCODCONFDFC = 1 where BDCODEMP = 21");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCONFDFC) values (22, 'Beta Comércio', "
        "'11.444.777/0001-61', '001.002.003.0004', 2)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (501, 'Cliente', '22.333.444/0001-90')");
    for (const auto& [q, d] : std::vector<std::pair<int, const char*>>{
             {10, "Entradas e saídas"}, {20, "Estoques"}, {56, "Valor adicionado"}, {58, "Observações"}})
      SQL("insert into OKA_BASE_TCONFDFCQ (BDCODQDFC, BDDESCQDFC, BDCLASSIFICACAO) values (" + std::to_string(q) + ", '" +
          d + "', '01." + std::to_string(q) + "')");
    // Plan 1: sales, a fixed value, a value that rounds to zero, quadro 58, quadro 56's numbering.
    Formula(1, 10, 7, 1, "VCS(5102)");
    Formula(1, 20, 1, 1, "1234.56");
    Formula(1, 20, 2, 1, "0.40");
    Formula(1, 58, 1, 1, "500");
    Formula(1, 56, 7, 1, "1");
    // Plan 2: the sales alone.
    Formula(2, 10, 12, 1, "VCS(5102)");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  TExportacaoDFCDBMGR* Exporta(const std::vector<int>& prEmpresas, const char* prIni, const char* prFim, int prPlano,
                               bool prRelatorio = false) {
    TComponent* wTela = new TComponent(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(wTela);
    i->SetText(prIni);
    auto* f = new TEdit_Date_Padrao_KVT(wTela);
    f->SetText(prFim);
    auto* p = new TEdit(wTela);
    p->SetText(FPasta.string());
    auto* plano = new TEdit_Codigo_Search_KVT(wTela);
    if (prPlano > 0) plano->SetValor(prPlano);
    auto* tipo = new TComboBox(wTela);
    tipo->AddItem("01 - Normal", nullptr);
    tipo->SetItemIndex(0);
    auto* x = TExportacaoDFCDBMGR::CreateMgr(wTela);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    x->SetCODCONFDFC(plano);
    x->SetTIPODFC(tipo);
    x->SetInconsistencia(new TInconsistencias_KVT(wTela));
    x->SetIsRelatorio(prRelatorio);
    FDialogos.Mensagens.clear();
    x->Execute();
    return x;
  }
  std::vector<std::string> Linhas(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string b = s.str();
    EXPECT_TRUE(b.size() >= 2 && b.compare(b.size() - 2, 2, "\r\n") == 0);
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
};

TEST_F(ExportacaoDFC, UmMesComValoresInteirosNumeracaoDosItensEQuadrosDeixadosDeFora) {
  Venda(21, 202401, "1500.75");
  auto* x = Exporta({21}, "01/01/2024", "31/01/2024", 0);
  ASSERT_EQ(x->GetArquivosGravados().size(), 1u);
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[0]).filename(), "DFC_000021_2024.TXT");
  EXPECT_EQ(FDialogos.Mensagens, std::vector<std::string>{"Arquivo(s) exportado(s) com sucesso!"});
  const auto l = Linhas("DFC_000021_2024.TXT");
  EXPECT_EQ(ProblemasLarguraDFC(l, 13), std::vector<std::string>{});
  EXPECT_EQ(l, (std::vector<std::string>{
                   "101062307904008111222333000181202400F0123456        8" + std::string(59, ' ') + "003",
                   "27000000000000001500", "21000000000000001234", "20007000000000000001"}));
}

TEST_F(ExportacaoDFC, AnoInteiroAvaliaCadaFormulaDozeVezesESomaPorEmpresa) {
  for (int m = 1; m <= 12; ++m) {
    Venda(21, 202400 + m, "100.00");
    Venda(22, 202400 + m, "10.00");
  }
  auto* x = Exporta({21, 22}, "01/01/2024", "31/12/2024", 0);
  ASSERT_EQ(x->GetArquivosGravados().size(), 2u);
  const auto a = Linhas("DFC_000021_2024.TXT");
  const auto b = Linhas("DFC_000022_2024.TXT");
  EXPECT_EQ(ProblemasLarguraDFC(a, 13), std::vector<std::string>{});
  EXPECT_EQ(ProblemasLarguraDFC(b, 13), std::vector<std::string>{});
  // Company 21: its plan 1 evaluated twelve times (0,40 twelve times is 4,80: written as 4).
  EXPECT_EQ(a, (std::vector<std::string>{
                   "101062307904008111222333000181202400F0123456        8" + std::string(59, ' ') + "004",
                   "27000000000000001200", "21000000000000014814", "22000000000000000004", "20007000000000000012"}));
  // Company 22: its own plan 2 and its own sales; no accountant, a blank CRC.
  EXPECT_EQ(b, (std::vector<std::string>{"101001002003000411444777000161202400F" + std::string(15, ' ') + "8" +
                                             std::string(59, ' ') + "001",
                                         "21200000000000000120"}));
}

TEST_F(ExportacaoDFC, PlanoDaTelaPrimeiroESemPlanoSoOCabecalho) {
  Venda(22, 202403, "250.00");
  Exporta({22}, "01/03/2024", "31/03/2024", 1);
  const auto a = Linhas("DFC_000022_2024.TXT");
  ASSERT_EQ(a.size(), 4u);  // plan 1: 10/7, 20/1 and 56/7 (20/2's 0,40 rounds to 0, 58 is left out)
  EXPECT_EQ(a[1], "27000000000000000250");
  SQL("update TEMPRESAS set BDCODCONFDFC = null where BDCODEMP = 22");
  Exporta({22}, "01/03/2024", "31/03/2024", 0);
  const auto b = Linhas("DFC_000022_2024.TXT");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].substr(b[0].size() - 3), "000");
  EXPECT_EQ(ProblemasLarguraDFC(b, 13), std::vector<std::string>{});
}

TEST_F(ExportacaoDFC, RelatorioDosQuadrosSemArquivo) {
  Formula(1, 10, 7, 2, "200");
  Venda(21, 202401, "1500.75");
  auto* x = Exporta({21}, "01/01/2024", "31/01/2024", 0, true);
  EXPECT_TRUE(x->GetArquivosGravados().empty());
  EXPECT_TRUE(fs::is_empty(FPasta));
  EXPECT_TRUE(FDialogos.Mensagens.empty());
  x->CriaCdsRelatorio();
  x->PreencheDataSetRel();
  TClientDataSet* q = x->GetDataSetQ17();
  // Quadros 10 and 20 (2 to 48); 56 and 58 are outside.
  ASSERT_EQ(q->RecordCount(), 3);
  ASSERT_TRUE(q->Locate("BDCODQDFC;BDNUMVALOR", {Variant(10), Variant(7)}));
  EXPECT_EQ(q->AsString("BDVALOR"), "1500");
  EXPECT_EQ(q->AsString("BDBASE"), "200");
  EXPECT_EQ(q->AsString("BDDESCQ"), "Entradas e saídas");
}

TEST_F(ExportacaoDFC, ArvoreDeFormulasDoPlano) {
  std::unique_ptr<TOKA_BASE_TCONFDFCFORMMGR> m(TOKA_BASE_TCONFDFCFORMMGR::CreateMgr(nullptr, false));
  const std::string s = m->GetConsultaPadraoTreeViewGrouPlano(2, 0, "");
  std::vector<std::string> w;
  FBanco.Conexao().PercorreSQL(s, [&w](const std::vector<Variant>& r) {
    w.push_back(r[0].AsStringDef() + " " + r[1].AsStringDef() + " " + r[5].AsStringDef() + " " + r[6].AsStringDef());
  });
  EXPECT_EQ(w, (std::vector<std::string>{"0 10  Entradas e saídas", "1 10 12 Item 12"}));
}

}  // namespace ExportacaoDFCTest_
}  // namespace escrita
