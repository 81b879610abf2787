// The Sintegra import run as the screen runs it, on a copy of the template database with company 12:
// files written line by line as the layout places the fields, the options as check boxes, the
// review screen answered by a handler that keeps the staged rows (or confirms them). The company
// check, the order the registers are read in, the notes of register 50, the product rows of register
// 54, a failing line and an empty run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sintegra/ExportacaoSintegraTeste.h"
#include "import/sintegra/uDadosInicializacaoSintegraReg60DBMGR.h"
#include "import/sintegra/uDadosInicializacaoSintegraReg61DBMGR.h"
#include "import/sintegra/uImportacaoSintegraDBMgr.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportacaoSintegraTest_ {

constexpr const char* cEmpresa = "11222333000181";
constexpr const char* cFornecedor = "98765432000198";

std::string Num(long long v, size_t n) {
  std::string s = std::to_string(v);
  return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}
std::string Txt(const std::string& v, size_t n) { return (v + std::string(n, ' ')).substr(0, n); }

std::string Reg10(const std::string& prCNPJ) {
  return "10" + Txt(prCNPJ, 14) + Txt("ISENTO", 14) + Txt("EMPRESA", 35) + Txt("JOINVILLE", 30) + "SC" + Num(0, 10) +
         "20240301" + "20240331" + "331";
}

struct TLinha50 {
  std::string CNPJ = cFornecedor, Data = "20240305", Modelo = "01", Serie = "1", CFOP = "1102", Emit = "T", Sit = "N";
  int Numero = 10;
  long long Total = 10000, Base = 10000, ICMS = 1200, Isentas = 0, Outras = 0, Aliq = 1200;
  std::string Texto() const {
    return "50" + Txt(CNPJ, 14) + Txt("ISENTO", 14) + Data + "SC" + Modelo + Txt(Serie, 3) + Num(Numero, 6) + CFOP + Emit +
           Num(Total, 13) + Num(Base, 13) + Num(ICMS, 13) + Num(Isentas, 13) + Num(Outras, 13) + Num(Aliq, 4) + Sit;
  }
};

struct TLinha54 {
  std::string CNPJ = cFornecedor, Modelo = "01", Serie = "1", CFOP = "1102", CST = "000", Codigo = "123";
  int Numero = 10, Item = 1;
  long long Qtd = 1000, Valor = 10000, Desc = 0, BC = 10000, BCST = 0, IPI = 0, Aliq = 1200;
  std::string Texto() const {
    return "54" + Txt(CNPJ, 14) + Modelo + Txt(Serie, 3) + Num(Numero, 6) + CFOP + CST + Num(Item, 3) + Txt(Codigo, 14) +
           Num(Qtd, 11) + Num(Valor, 12) + Num(Desc, 12) + Num(BC, 12) + Num(BCST, 12) + Num(IPI, 12) + Num(Aliq, 4);
  }
};

struct TLinha51 {
  std::string CNPJ = cFornecedor, Data = "20240305", Serie = "1", CFOP = "1102", Sit = "N";
  int Numero = 10;
  long long Total = 0, IPI = 0, Isentas = 0, Outras = 0;
  std::string Texto() const {
    return "51" + Txt(CNPJ, 14) + Txt("ISENTO", 14) + Data + "SC" + Txt(Serie, 3) + Num(Numero, 6) + CFOP + Num(Total, 13) +
           Num(IPI, 13) + Num(Isentas, 13) + Num(Outras, 13) + std::string(20, ' ') + Sit;
  }
};

struct TLinha53 {
  std::string CNPJ = cFornecedor, Data = "20240305", Modelo = "01", Serie = "1", CFOP = "1102", Sit = "N", Antecipacao = " ";
  int Numero = 10;
  long long BaseST = 0, Retido = 0, Despesas = 0;
  std::string Texto() const {
    return "53" + Txt(CNPJ, 14) + Txt("ISENTO", 14) + Data + "SC" + Modelo + Txt(Serie, 3) + Num(Numero, 6) + CFOP + "T" +
           Num(BaseST, 13) + Num(Retido, 13) + Num(Despesas, 13) + Sit + Antecipacao + std::string(29, ' ');
  }
};

struct TLinha70 {
  std::string CNPJ = cFornecedor, Data = "20240306", Modelo = "57", Serie = "1", CFOP = "1353", Frete = "1", Sit = "N";
  int Numero = 500;
  long long Total = 100000, Base = 100000, ICMS = 12000, Isentas = 0, Outras = 0;
  std::string Texto() const {
    return "70" + Txt(CNPJ, 14) + Txt("ISENTO", 14) + Data + "SC" + Modelo + Txt(Serie, 3) + Num(Numero, 6) + CFOP + Num(Total, 13) +
           Num(Base, 14) + Num(ICMS, 14) + Num(Isentas, 14) + Num(Outras, 14) + Frete + Sit;
  }
};

struct TLinha71 {
  std::string Tomador = "22333444000262", Data = "20240306", Modelo = "57", Serie = "1", Parte = "33444555000262",
              DataNota = "20240305", SerieNota = "1";
  int Numero = 600, NumNota = 1;
  long long TotalNota = 50000;
  std::string Texto() const {
    return "71" + Txt(Tomador, 14) + Txt("ISENTO", 14) + Data + "SC" + Modelo + Txt(Serie, 3) + Num(Numero, 6) + "SC" +
           Txt(Parte, 14) + Txt("ISENTO", 14) + DataNota + "55" + Txt(SerieNota, 3) + Num(NumNota, 6) + Num(TotalNota, 14) +
           std::string(12, ' ');
  }
};

struct TLinha76 {
  std::string CNPJ = "22333444000262", Modelo = "22", Serie = "1", CFOP = "5303", Receita = "1", Data = "20240307", Sit = "N";
  int Numero = 700;
  long long Total = 10000, Base = 10000, ICMS = 1800, Isentas = 0, Outras = 0;
  int Aliq = 18;
  std::string Texto() const {
    return "76" + Txt(CNPJ, 14) + Txt("ISENTO", 14) + Modelo + Txt(Serie, 4) + Num(Numero, 10) + CFOP + Receita + Data + "SC" +
           Num(Total, 13) + Num(Base, 13) + Num(ICMS, 12) + Num(Isentas, 12) + Num(Outras, 12) + Num(Aliq, 2) + Sit;
  }
};

struct TLinha77 {
  std::string CNPJ = "22333444000262", Modelo = "22", Serie = "1", CFOP = "5303", Receita = "1", Codigo = "SERV1";
  int Numero = 700, Item = 1;
  long long Qtd = 1000, Valor = 5000, Desc = 0, Base = 5000;
  std::string Texto() const {
    return "77" + Txt(CNPJ, 14) + Modelo + Txt(Serie, 4) + Num(Numero, 10) + CFOP + Receita + Num(Item, 3) + Txt(Codigo, 11) +
           Num(Qtd, 13) + Num(Valor, 12) + Num(Desc, 12) + Num(Base, 12) + "18" + Txt("", 14) + Txt("T1", 10);
  }
};

// Register 74 (inventory) and 75 (product registry) as the layout places their fields.
struct TLinha74 {
  std::string Data = "20240331", Codigo = "123", Posse = "1", Dono = "", IE = "", UF = "";
  long long Qtd = 2500, Total = 800;
  std::string Texto() const {
    return "74" + Data + Txt(Codigo, 14) + Num(Qtd, 13) + Num(Total, 13) + Txt(Posse, 1) +
           (Dono.empty() ? Num(0, 14) : Txt(Dono, 14)) + Txt(IE, 14) + Txt(UF, 2) + std::string(45, ' ');
  }
};

struct TLinha75 {
  std::string Codigo = "123", NCM = "22030000", Descricao = "CERVEJA LATA 350ML", Unidade = "UN";
  std::string Texto() const {
    return "75" + std::string("20240301") + "20240331" + Txt(Codigo, 14) + Txt(NCM, 8) + Txt(Descricao, 53) + Txt(Unidade, 6) +
           Num(0, 5) + Num(1700, 4) + Num(0, 5) + Num(0, 13);
  }
};

// Registers 60M (a reading of a machine) and 60A (its totalisers) as the layout places their fields.
struct TLinha60M {
  std::string Data = "20240305", Serie = "BE0123456789";
  int Maquina = 1, COOIni = 100, COOFim = 180, CRZ = 40, CRO = 1;
  long long Bruta = 55000, GT = 1000000;
  std::string Texto() const {
    return "60M" + Data + Txt(Serie, 20) + Num(Maquina, 3) + "2D" + Num(COOIni, 6) + Num(COOFim, 6) + Num(CRZ, 6) +
           Num(CRO, 3) + Num(Bruta, 16) + Num(GT, 16) + std::string(37, ' ');
  }
};

std::string Linha60A(const std::string& prData, const std::string& prSerie, const std::string& prTotalizador,
                     long long prValor) {
  return "60A" + prData + Txt(prSerie, 20) + Txt(prTotalizador, 4) + Num(prValor, 12) + std::string(79, ' ');
}

const std::string cReg90 = "90" + Txt(cEmpresa, 14) + Txt("ISENTO", 14) + Num(1, 8) + std::string(85, ' ') + "1";

class ImportacaoSintegra : public TExportacaoSintegraTeste {
protected:
  std::unique_ptr<TComponent> FTela;
  TImportacaoSintegraMgr* FImp = nullptr;
  bool FRevisao = false;
  bool FConfirma = false;
  std::vector<std::string> FRetidas;
  TOpcoesRegistro61 FOpcoes61;
  bool FInventario = true, FCadastro = true, FMRC = true;
  TOpcoesRegistro60 FOpcoes60{5102000, 5405000, 5933000, 0};
  // Options the screen hands in besides the common ones.
  std::function<void(TImportacaoSintegraMgr&)> FAntesExecutar;

  void SetUp() override {
    TExportacaoSintegraTeste::SetUp();
    RegistraEmpresa12();
    TPackagesUtil::RegistraTela("TfrImportacaoSintegraTreeView", [this](const TPedidoTela& p) {
      FRevisao = true;
      if (FConfirma) ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &FRetidas)(p);
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrImportacaoSintegraTreeView");
    FTela.reset();
    TExportacaoSintegraTeste::TearDown();
  }
  // Runs the import of the lines for company 12 in March 2024 with every option on except those
  // switched off.
  void Importa(const std::vector<std::string>& prLinhas, bool prProdutos = true, bool prEntradas = true) {
    std::string wTexto;
    for (const auto& l : prLinhas) wTexto += l + "\r\n";
    ImportaTexto(wTexto, prProdutos, prEntradas);
  }
  // The same with the file's bytes as given (its encoding and line breaks).
  void ImportaTexto(const std::string& prBytes, bool prProdutos = true, bool prEntradas = true) {
    const std::string a = (FPasta / "sintegra.txt").string();
    std::ofstream f(a, std::ios::binary);
    f << prBytes;
    f.close();
    FTela = std::make_unique<TComponent>(nullptr);
    FImp = TImportacaoSintegraMgr::CreateMgr(FTela.get());
    FImp->SetGuardaProdutos(true);
    FImp->SetCodEmp(12);
    TDateTime i, fim;
    TryEncodeDate(2024, 3, 1, i);
    TryEncodeDate(2024, 3, 31, fim);
    FImp->SetDataIni(i);
    FImp->SetDataFim(fim);
    FImp->SetArquivo(a);
    auto b = [&](bool v) {
      auto* c = new TCheckBox_Padrao_KVT(FTela.get());
      c->SetChecked(v);
      return c;
    };
    FImp->SetEditckEntrada(b(prEntradas));
    FImp->SetEditckSaida(b(true));
    FImp->SetEditckCTE(b(true));
    FImp->SetEditckLancamentoProduto(b(prProdutos));
    FImp->SetEditckParticipantes(b(true));
    FImp->SetEditckInventario(b(FInventario));
    FImp->SetEditckProdutos(b(FCadastro));
    FImp->SetOpcoesRegistro61(FOpcoes61);
    FImp->SetEditckMRC(b(FMRC));
    FImp->SetOpcoesRegistro60(FOpcoes60);
    FImp->SetComboCondPgto(new TComboBox(FTela.get()));
    if (FAntesExecutar) FAntesExecutar(*FImp);
    FRevisao = false;
    FImp->Execute();
  }
  std::string UltimoDialogo() const {
    const auto d = Dialogos();
    return d.empty() ? std::string() : d.back();
  }
  long long Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  // The rows a staged manager of the run sent to its session table (the exits and what hangs under
  // them go there while the file is read), in the order of their keys.
  std::vector<std::unique_ptr<TSQLMGR>> FSessoes;
  TDAOFactory* SessaoDe(TDAOFactory* prDAO) {
    // (Held in memory, as the entries.)
    if (!prDAO->GetHugeFileForTpIntegracao()) return prDAO;
    FSessoes.emplace_back(TSQLMGR::CreateMgr(nullptr));
    const std::string t = prDAO->GetTableName();
    std::string wOrdem = "BDCHAVE";
    if (t.find("ITENS") != std::string::npos || t.find("CARTR") != std::string::npos) wOrdem += ", BDORDEM";
    if (t.find("TELCONV") != std::string::npos) wOrdem += ", BDORDEMTEL";
    FSessoes.back()->CommandText("select * from " + t + " where BDSESSAO = " + std::to_string(prDAO->GetSessaoImp()) +
                                     " order by " + wOrdem,
                                 eaOpen);
    return FSessoes.back().get();
  }
  // Staged rows of the session tables (a failed run leaves none).
  long long LinhasSessao() {
    long long n = 0;
    for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TMOVSAIITENS_TEMP",
                          "TMP_OKA_EMP_TMOVPROSAI_TEMP", "TMP_OKA_EMP_TMOVINV_TEMP"})
      if (Conta(std::string("select count(*) from rdb$relations where rdb$relation_name = '") + t + "'") > 0)
        n += Conta(std::string("select count(*) from ") + t);
    return n;
  }
};

TEST_F(ImportacaoSintegra, AFileOfAnotherCompanyOrWithoutRegister10IsRefusedWithBothCNPJ) {
  TLinha50 n;
  Importa({Reg10("99888777000100"), n.Texto(), cReg90});
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_FALSE(FRevisao);
  EXPECT_NE(UltimoDialogo().find("O arquivo selecionado não pertence a esta empresa!\nCNPJ da empresa no arquivo: "
                                 "99.888.777/0001-00\nCNPJ da empresa selecionada: 11.222.333/0001-81"),
            std::string::npos)
      << UltimoDialogo();
  // Without a register 10 first nothing tells whose notes the file holds.
  Importa({n.Texto(), cReg90});
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_FALSE(FRevisao);
  EXPECT_NE(UltimoDialogo().find("A primeira linha do arquivo não é um registro 10."), std::string::npos) << UltimoDialogo();
}

TEST_F(ImportacaoSintegra, Register54IsStagedFirstThenTheNotesThenItIsWritten) {
  TLinha50 n;
  TLinha54 p;
  // A register 51 of no note of the file (its date read, its numbers zero).
  Importa({Reg10(cEmpresa), n.Texto(), "51" + std::string(28, '0') + "20240305" + std::string(88, '0'), p.Texto(), cReg90});
  EXPECT_EQ(FImp->GetRastro(), (std::vector<std::string>{"54e", "50", "51", "54g"}));
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  ASSERT_EQ(FImp->GetProdutosAux().size(), 1u);
  EXPECT_GT(FImp->GetProdutosAux()[0].Chave, 0);
  EXPECT_EQ(FImp->GetProdutosAux()[0].Ordem, 1);
}

TEST_F(ImportacaoSintegra, AFileThatEndsInRegister50IsReadBackFromItsFirst50) {
  TLinha50 n;
  Importa({Reg10(cEmpresa), n.Texto()});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  EXPECT_EQ(FImp->GetLancamentoEntradaDAO()->RecordCount(), 1);
}

TEST_F(ImportacaoSintegra, NotesOfRegister50BecomeHeadersWithOneItemACFOP) {
  TLinha50 e;  // entry 1102, normal, in the period
  TLinha50 s1, s2;
  s1.CNPJ = s2.CNPJ = "22333444000262";
  s1.Numero = s2.Numero = 20;
  s1.CFOP = "5102";
  s2.CFOP = "5405";
  s2.Base = s2.ICMS = s2.Aliq = 0;
  s2.Outras = 10000;
  TLinha50 a12, a18;  // one CFOP at two rates
  a12.Numero = a18.Numero = 30;
  a18.Base = 5000;
  a18.ICMS = 900;
  a18.Aliq = 1800;
  a18.Total = 5000;
  TLinha50 c;  // cancelled
  c.Numero = 40;
  c.Sit = "S";
  c.Isentas = 300;
  c.Outras = 200;
  TLinha50 fora;  // outside the period
  fora.Numero = 50;
  fora.Data = "20240401";
  Importa({Reg10(cEmpresa), e.Texto(), s1.Texto(), s2.Texto(), a12.Texto(), a18.Texto(), a12.Texto(), c.Texto(),
           fora.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  TLancamentoEntradaMGR* E = FImp->GetLancamentoEntradaDAO();
  TLancamentoItemEntradaMGR* I = FImp->GetLancamentoItemEntradaDAO();
  EXPECT_EQ(E->RecordCount(), 3);  // notes 10, 30, 40; 50 is outside the period
  auto wCabecalho = [&](int prNum) {
    for (E->First(); !E->Eof(); E->Next())
      if (E->FieldByName("BDNUMDOCINI").AsString() == std::to_string(prNum)) return E->FieldByName("BDCHAVE").AsInteger();
    return 0;
  };
  auto wItens = [&](int prChave) {
    std::vector<std::string> w;
    for (I->First(); !I->Eof(); I->Next())
      if (I->FieldByName("BDCHAVE").AsInteger() == prChave)
        w.push_back(I->FieldByName("BDCODNAT").AsString() + " " + I->FieldByName("BDVLRCONTAB").AsString() + " " +
                    I->FieldByName("BDBASEICMS").AsString() + " " + I->FieldByName("BDVLRICMS").AsString() + " " +
                    I->FieldByName("BDISENTASICMS").AsString() + " " + I->FieldByName("BDOUTRASICMS").AsString());
    return w;
  };
  const int k10 = wCabecalho(10);
  ASSERT_GT(k10, 0);
  EXPECT_EQ(E->FieldByName("BDCODSITNF").AsInteger(), 0);
  EXPECT_EQ(E->FieldByName("BDCODTIPO").AsInteger(), 105);
  EXPECT_EQ(wItens(k10), (std::vector<std::string>{"1102000 100 100 12 0 0"}));
  for (I->First(); !I->Eof(); I->Next()) {
    if (I->FieldByName("BDCHAVE").AsInteger() == k10) {
      EXPECT_EQ(Trim(I->FieldByName("BDCSTICMS").AsString()), "090");
    }
  }
  // The same CFOP at 12 and 18: one item with the sums; the repeated line counts once.
  EXPECT_EQ(wItens(wCabecalho(30)), (std::vector<std::string>{"1102000 150 150 21 0 0"}));
  const int k40 = wCabecalho(40);
  EXPECT_EQ(E->FieldByName("BDCODSITNF").AsInteger(), 2);
  // Total, base and ICMS of a cancelled note are 0 (its exempt and other amounts are rebalanced by
  // the item writer against the zero total).
  ASSERT_EQ(wItens(k40).size(), 1u);
  EXPECT_EQ(wItens(k40)[0].rfind("1102000 0 0 0 ", 0), 0u) << wItens(k40)[0];
  EXPECT_EQ(SessaoDe(FImp->GetLancamentoSaidaDAO())->RecordCount(), 1);
  EXPECT_EQ(SessaoDe(FImp->GetLancamentoItemSaidaDAO())->RecordCount(), 2);
}

TEST_F(ImportacaoSintegra, Register54ExpenseLinesSTAndCodesThatAreNoNumber) {
  TLinha50 n;
  n.Total = 30000;
  std::vector<std::string> l = {Reg10(cEmpresa), n.Texto()};
  TLinha54 p;
  for (int i = 1; i <= 3; ++i) {
    p.Item = i;
    p.Codigo = i == 2 ? "ABC-2" : std::to_string(100 + i);
    l.push_back(p.Texto());
  }
  TLinha54 frete = p, seguro = p;
  frete.Item = 991;
  frete.Desc = 1000;
  seguro.Item = 992;
  seguro.Desc = 250;
  l.push_back(frete.Texto());
  l.push_back(seguro.Texto());
  TLinha50 s;
  s.CFOP = "5403";
  s.Numero = 20;
  l.insert(l.begin() + 2, s.Texto());
  TLinha54 st;
  st.CFOP = "5403";
  st.Numero = 20;
  st.BC = 0;
  st.BCST = 10000;
  st.Aliq = 1800;
  l.push_back(st.Texto());
  l.push_back(cReg90);
  Importa(l);
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  const auto& a = FImp->GetProdutosAux();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].Frete.Raw(), 0);
  EXPECT_EQ(a[2].Frete.Raw(), 100000);
  EXPECT_EQ(a[2].Seguro.Raw(), 25000);
  EXPECT_EQ(a[1].CodProdArq, "ABC-2");
  EXPECT_EQ(a[1].CodProd, 0);
  // The layout's one rate is the ICMS rate, which the line's ST rate also takes.
  EXPECT_EQ(a[3].AliqST.Raw(), 180000);
  EXPECT_EQ(a[3].AliqICMS.Raw(), 180000);
  for (const auto& r : a) EXPECT_GT(r.Chave, 0);
}

// Register 54 has the ST base of a line, not its ST: the line takes its share, by its ST base, of
// the ICMS retained that register 53 gives its note and CFOP (the last line with a base what the
// rounding left); a line without a base has none, and a note without register 53 none to share.
TEST_F(ImportacaoSintegra, ProductLinesShareTheRetainedICMSOfTheirRegister53ByTheirSTBase) {
  TLinha50 n;
  n.CFOP = "1403";
  n.Total = 60000;
  TLinha50 sem = n;
  sem.Numero = 11;
  TLinha53 st;
  st.CFOP = "1403";
  st.BaseST = 90000;
  st.Retido = 1000;
  std::vector<std::string> l = {Reg10(cEmpresa), n.Texto(), st.Texto(), sem.Texto()};
  TLinha54 p;
  p.CFOP = "1403";
  p.Aliq = 1800;
  for (const auto& [wNumero, wItem, wBCST] : std::vector<std::tuple<int, int, long long>>{
           {10, 1, 30000}, {10, 2, 0}, {10, 3, 60000}, {11, 1, 30000}}) {
    p.Numero = wNumero;
    p.Item = wItem;
    p.BCST = wBCST;
    l.push_back(p.Texto());
  }
  l.push_back(cReg90);
  Importa(l);
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  const auto& a = FImp->GetProdutosAux();
  ASSERT_EQ(a.size(), 4u);
  // 10.00 by the bases 300.00 and 600.00: 3.33, and 6.67 to the last.
  EXPECT_EQ(a[0].VlrST.Raw(), 33300);
  EXPECT_EQ(a[1].VlrST.Raw(), -10000);
  EXPECT_EQ(a[2].VlrST.Raw(), 66700);
  EXPECT_EQ(a[3].VlrST.Raw(), -10000);
}

// An exchange plan of the company that gives an exit's product line of 100.00 the nature 5405000:
// its item (5102000 from register 50) takes it too.
TEST_F(ImportacaoSintegra, APlanThatTurnsAProductLinesNatureTurnsItsItemToo) {
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values "
                           "(12, 9, 202401, 1)");
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltSaidas);
    m->FieldByName("BDVLRIGUALA").SetAsCurrency(Currency(100));
    m->FieldByName("BDCODNATLANCACAO").SetAsInteger(5405000);
    m->AtualizaQtdFiltro();
    m->Post();
  }
  TLinha50 s;
  s.CFOP = "5102";
  s.Numero = 20;
  s.CNPJ = "22333444000262";
  TLinha54 p;
  p.CFOP = "5102";
  p.Numero = 20;
  p.CNPJ = s.CNPJ;
  FConfirma = true;
  Importa({Reg10(cEmpresa), s.Texto(), p.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 12"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 12 and BDCODNAT = 5405000"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 12"), 1);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// A company of Minas Gerais: an exempt exit of 300.00 whose two product lines add up to its item
// declares its 300.00 once in the state declaration (DAPI) rows (the item's rows gave way to those of
// its lines; both were written, 600.00 in all); the same file again adds none.
TEST_F(ImportacaoSintegra, DapiRowsOfAMinasGeraisCompanyComeFromTheProductLinesOfTheItem) {
  const Variant wMG = FBanco.Conexao().ValorSQL("select BDCODUF from TUF where BDSIGLAUF = 'MG'");
  ASSERT_FALSE(wMG.IsNull());
  FBanco.Conexao().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3106200, 'Belo Horizonte', " +
                           wMG.AsString() + ", 3106200)");
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCID = 3106200, BDCODUF = " + wMG.AsString() + " where BDCODEMP = 12");
  TLinha50 s;
  s.CFOP = "5102";
  s.Numero = 20;
  s.CNPJ = "22333444000262";
  s.Total = 30000;
  s.Base = s.ICMS = s.Aliq = 0;
  s.Isentas = 30000;
  TLinha54 a, b;
  a.CFOP = b.CFOP = "5102";
  a.Numero = b.Numero = 20;
  a.CNPJ = b.CNPJ = s.CNPJ;
  a.CST = b.CST = "040";
  a.BC = b.BC = a.Aliq = b.Aliq = 0;
  a.Valor = 10000;
  b.Item = 2;
  b.Codigo = "124";
  b.Valor = 20000;
  FConfirma = true;
  auto Dapi = [&] {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select D.BDTIPOISEOUT || '|' || coalesce(D.BDCODTIPODAPI, 0) || '|' || CAST(D.BDVALOR AS NUMERIC(18,2)) from OKA_EMP_TMOVSAISTDAPI D "
             "where D.BDCODEMP = 12 order by 1"))
      w.push_back(r[0].AsString());
    return w;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa({Reg10(cEmpresa), s.Texto(), a.Texto(), b.Texto(), cReg90});
    EXPECT_EQ(Dapi(), (std::vector<std::string>{"1|1|300.00"}));
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 12"), 1);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

// A period archived for the company: nothing of the file is read, no review opens.
TEST_F(ImportacaoSintegra, AnArchivedPeriodReadsNothing) {
  FBanco.Conexao().ExecSQL(
      "insert into TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) values (12, '2024-01-01', '2024-03-31')");
  TLinha50 n;
  TLinha54 p;
  Importa({Reg10(cEmpresa), n.Texto(), p.Texto(), cReg90});
  EXPECT_FALSE(FRevisao);
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_EQ(FImp->GetLinhasLidas(), 0);
  EXPECT_TRUE(FImp->GetRastro().empty());
  EXPECT_EQ(LinhasSessao(), 0);
}

TEST_F(ImportacaoSintegra, WithoutTheProductLinesOptionNoRowIsLinkedToTheItems) {
  TLinha50 n;
  TLinha54 p;
  Importa({Reg10(cEmpresa), n.Texto(), p.Texto(), cReg90}, false);
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  ASSERT_EQ(FImp->GetProdutosAux().size(), 1u);
  EXPECT_EQ(FImp->GetProdutosAux()[0].Chave, 0);
  EXPECT_EQ(FImp->GetLancamentoItemEntradaDAO()->RecordCount(), 1);
}

TEST_F(ImportacaoSintegra, AFailingLineNamesItsRegisterAndLineAndLeavesNothingStaged) {
  TLinha50 n, ruim;
  ruim.Numero = 11;
  ruim.Data = "20240231";
  TLinha54 p;
  Importa({Reg10(cEmpresa), n.Texto(), ruim.Texto(), p.Texto(), cReg90});
  // The date that does not exist refuses its line and note, named by the register, the positions
  // and the line; the other note is read.
  const auto a = FImp->GetInconsistencias()->LinhasExibicao();
  EXPECT_EQ(std::count_if(a.begin(), a.end(),
                          [](const std::string& t) {
                            return t.find("Data ilegível no registro 50 (posições 31 a 38: \"20240231\") na linha 3: a "
                                          "linha e a sua nota (número 11) não foram importadas.") != std::string::npos;
                          }),
            1);
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  EXPECT_EQ(FImp->GetLancamentoEntradaDAO()->RecordCount(), 1);
  // A line the reader cannot convert ends the extraction with its register and line, nothing staged.
  TLinha53 st;
  st.Antecipacao = "X";
  Importa({Reg10(cEmpresa), n.Texto(), st.Texto(), p.Texto(), cReg90});
  EXPECT_FALSE(FRevisao);
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_NE(UltimoDialogo().find("Erro ao extrair dados do arquivo do sintegra"), std::string::npos) << UltimoDialogo();
  EXPECT_NE(UltimoDialogo().find("No registro: 53 na linha : 3"), std::string::npos) << UltimoDialogo();
  EXPECT_EQ(LinhasSessao(), 0);
}

// The screen's options as the host hands them: a check box left out counts as unchecked, the notes'
// payment combo left out refuses the run with its name before anything is read.
TEST_F(ImportacaoSintegra, AnAbsentCheckBoxIsUncheckedAndAnAbsentPaymentComboRefusesTheRun) {
  TLinha50 e, s;
  s.CFOP = "5102";
  s.Numero = 20;
  s.CNPJ = "22333444000262";
  FAntesExecutar = [](TImportacaoSintegraMgr& m) { m.SetEditckEntrada(nullptr); };
  Importa({Reg10(cEmpresa), e.Texto(), s.Texto(), cReg90});
  EXPECT_TRUE(FRevisao);
  EXPECT_EQ(FImp->GetLancamentoEntradaDAO()->RecordCount(), 0);
  EXPECT_EQ(SessaoDe(FImp->GetLancamentoSaidaDAO())->RecordCount(), 1);

  // (The first run's review was left open: its exit stays in its session.)
  const long long wAntes = LinhasSessao();
  FAntesExecutar = [](TImportacaoSintegraMgr& m) { m.SetComboCondPgto(nullptr); };
  Importa({Reg10(cEmpresa), e.Texto(), s.Texto(), cReg90});
  EXPECT_FALSE(FRevisao);
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_EQ(UltimoDialogo(), "A condição de pagamento das notas não foi informada: nada foi importado.");
  EXPECT_EQ(FImp->GetLinhasLidas(), 0);
  EXPECT_EQ(LinhasSessao(), wAntes);
}

TEST_F(ImportacaoSintegra, ARunWithoutRowsSaysSoAndOpensNoReview) {
  TLinha50 n;
  n.Data = "20240410";
  n.CNPJ = "00000000000000";  // outside the period, and no participant to make known
  Importa({Reg10(cEmpresa), n.Texto(), cReg90});
  EXPECT_FALSE(FRevisao);
  EXPECT_NE(UltimoDialogo().find("Não há dados a serem importados!"), std::string::npos) << UltimoDialogo();
}

TEST_F(ImportacaoSintegra, ConfirmedNotesAreStoredAndASecondRunStoresNothingMore) {
  TLinha50 n;
  TLinha54 p;
  FConfirma = true;
  Importa({Reg10(cEmpresa), n.Texto(), p.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 12"), 1);
  // In the books of March, the month of its date.
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 12 and BDREFLAN = 202403"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 12"), 1);
  Importa({Reg10(cEmpresa), n.Texto(), p.Texto(), cReg90});
  EXPECT_EQ(FImp->GetNotasJaGravadas(), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 12"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 12"), 1);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// The company's automatic installments: an entry and an exit of the file get the plan's two
// installments each (the company's option puts the notes on credit), a cancelled exit none; the
// same file again adds none.
TEST_F(ImportacaoSintegra, ConfirmedNotesTakeTheCompanysAutomaticInstallmentsOnce) {
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 WHERE BDCODEMP = 12");
  FBanco.Conexao().ExecSQL(
      "INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  TLinha50 e, s, c;
  e.Total = 30000;
  s.CFOP = "5102";
  s.Numero = 20;
  s.CNPJ = "22333444000262";
  s.Total = 50000;
  c = s;
  c.Numero = 21;
  c.Sit = "S";
  FConfirma = true;
  const std::string cParcelas =
      "select L.BDNUMDOCINI || '|' || P.BDORDEMPAR || '|' || CAST(P.BDVALORPAR AS NUMERIC(18,2)) from %s L join %sPAR P "
      "on P.BDCODEMP = L.BDCODEMP and P.BDCHAVE = L.BDCHAVE where L.BDCODEMP = 12 order by 1";
  auto Parcelas = [&](const std::string& prTabela) {
    std::string q = cParcelas;
    for (size_t i; (i = q.find("%s")) != std::string::npos;) q.replace(i, 2, prTabela);
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(q)) w.push_back(r[0].AsString());
    return w;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa({Reg10(cEmpresa), e.Texto(), s.Texto(), c.Texto(), cReg90});
    ASSERT_TRUE(FRevisao || wVez == 2);
    EXPECT_EQ(Parcelas("OKA_EMP_TMOVENT"), (std::vector<std::string>{"10|1|150.00", "10|2|150.00"}));
    EXPECT_EQ(Parcelas("OKA_EMP_TMOVSAI"), (std::vector<std::string>{"20|1|250.00", "20|2|250.00"}));
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

TEST_F(ImportacaoSintegra, TheDocumentFieldGivesTheCPFWrittenWithThreeZeros) {
  struct {
    const char* Campo;
    const char* Documento;
  } const wCasos[] = {
      {"00012345678909", "12345678909"},   // "000" and a valid CPF
      {"11222333000181", "11222333000181"},  // a CNPJ as it stands
      {"  11222333000181 ", "11222333000181"},
      {"00012345678900", "12345678900"},   // no valid CNPJ: the CPF part all the same
      {"", ""},
  };
  for (const auto& c : wCasos) EXPECT_EQ(TImportacaoSintegraMgr::SetCNPJ_CPF(c.Campo), c.Documento) << c.Campo;
}

TEST_F(ImportacaoSintegra, ANoteOutsideThePeriodRegistersItsParticipantOnce) {
  TLinha50 n, fora, fora2;
  fora.CNPJ = fora2.CNPJ = "00012345678909";
  fora.Numero = 60;
  fora2.Numero = 61;
  fora.Data = fora2.Data = "20240410";
  Importa({Reg10(cEmpresa), n.Texto(), fora.Texto(), fora2.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  TTERCEIROMGR* T = FImp->GetParticipanteDAO();
  int wCPF = 0;
  for (T->First(); !T->Eof(); T->Next())
    if (T->FieldByName("BDCGCTER").AsString() == "123.456.789-09") ++wCPF;
  EXPECT_EQ(wCPF, 1);
  EXPECT_EQ(FImp->GetLancamentoEntradaDAO()->RecordCount(), 1);
  const int wCod = FImp->GetCodTer();
  EXPECT_GT(wCod, 0);
  EXPECT_EQ(FImp->GetAltCodTer(), 1);
  // An empty document or zeros keep the last participant; the same document again is the same one.
  FImp->AddTerceiro("", "", "SC");
  FImp->AddTerceiro("00000000000000", "", "SC");
  EXPECT_EQ(FImp->GetCodTer(), wCod);
  const int wAntes = T->RecordCount();
  FImp->AddTerceiro("00012345678909", "ISENTO", "SC");
  EXPECT_EQ(FImp->GetCodTer(), wCod);
  EXPECT_EQ(T->RecordCount(), wAntes);
}

TEST_F(ImportacaoSintegra, Register51AddsTheIPIOfTheNoteToItsItem) {
  Exec("update TEMPRESAS set BDCODCONFIPI = 3 where BDCODEMP = 12");
  auto wNota = [](int prNumero, const std::string& prSit = "N") {
    TLinha50 n;
    n.Numero = prNumero;
    n.Total = 110000;
    n.Base = 100000;
    n.ICMS = 12000;
    n.Outras = 10000;
    n.Sit = prSit;
    return n.Texto();
  };
  TLinha51 ipi, demais, cancelada, zero;
  ipi.Total = 110000;
  ipi.IPI = 10000;
  demais.Numero = 11;  // IPI, exempt and other above the total: no base
  demais.Total = 10000;
  demais.IPI = 6000;
  demais.Isentas = 3000;
  demais.Outras = 3000;
  cancelada.Numero = 12;
  cancelada.Total = 110000;
  cancelada.IPI = 10000;
  cancelada.Sit = "S";
  zero.Numero = 13;
  zero.Total = 110000;
  TLinha51 outra = ipi;  // a note register 50 did not write
  outra.Numero = 99;
  Importa({Reg10(cEmpresa), wNota(10), wNota(11), wNota(12, "S"), wNota(13), ipi.Texto(), demais.Texto(),
           cancelada.Texto(), zero.Texto(), outra.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  TLancamentoEntradaMGR* E = FImp->GetLancamentoEntradaDAO();
  TLancamentoItemEntradaMGR* I = FImp->GetLancamentoItemEntradaDAO();
  std::map<int, std::string> wIPI;
  for (E->First(); !E->Eof(); E->Next()) {
    const int k = E->FieldByName("BDCHAVE").AsInteger();
    ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(12), Variant(k)}));
    auto c = [&](const char* f) {
      const std::string v = I->FieldByName(f).AsString();
      return v.empty() ? std::string("0") : v;
    };
    wIPI[E->FieldByName("BDNUMDOCINI").AsInteger()] = c("BDBASEIPI") + " " + c("BDVLRIPI") + " " + c("BDBASEICMS");
  }
  EXPECT_EQ(wIPI[10], "1000 100 1000");
  EXPECT_EQ(wIPI[11], "0 60 1000");
  EXPECT_EQ(wIPI[12].substr(0, 4), "0 0 ") << wIPI[12];
  EXPECT_EQ(wIPI[13], "0 0 1000");
  EXPECT_EQ(E->RecordCount(), 4);
}

TEST_F(ImportacaoSintegra, Register53AddsTheSubstitutionByDirectionAndAnticipationCode) {
  auto wNota = [](int prNumero, const std::string& prCFOP, const std::string& prSit = "N") {
    TLinha50 n;
    n.Numero = prNumero;
    n.CFOP = prCFOP;
    n.Sit = prSit;
    return n.Texto();
  };
  auto wST = [](int prNumero, const std::string& prCFOP, const std::string& prCodigo) {
    TLinha53 r;
    r.Numero = prNumero;
    r.CFOP = prCFOP;
    r.BaseST = 50000;
    r.Retido = 3600;
    r.Antecipacao = prCodigo;
    return r.Texto();
  };
  Importa({Reg10(cEmpresa), wNota(10, "1202"), wNota(11, "1403"), wNota(12, "1403"), wNota(13, "5403"),
           wNota(14, "1403", "S"), wST(10, "1202", " "), wST(11, "1403", "2"), wST(12, "1403", " "), wST(13, "5403", " "),
           wST(14, "1403", " "), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  auto wItem = [&](TDAOFactory* prCab, TDAOFactory* prItens, int prNumero) {
    for (prCab->First(); !prCab->Eof(); prCab->Next())
      if (prCab->FieldByName("BDNUMDOCINI").AsInteger() == prNumero) {
        const int k = prCab->FieldByName("BDCHAVE").AsInteger();
        if (!prItens->SearchKey("BDCODEMP;BDCHAVE", {Variant(12), Variant(k)})) return std::string("sem item");
        auto c = [&](const char* f) {
          if (!prItens->FindField(f)) return std::string("-");
          const std::string v = prItens->FieldByName(f).AsString();
          return v.empty() ? std::string("0") : v;
        };
        return c("BDBASEST") + " " + c("BDVLRST") + " " + c("BDICMSRETENT") + " " + c("BDVALNTRIBST");
      }
    return std::string("sem nota");
  };
  TDAOFactory* E = FImp->GetLancamentoEntradaDAO();
  TDAOFactory* IE = FImp->GetLancamentoItemEntradaDAO();
  // A return: the retained ICMS is the ST value.
  EXPECT_EQ(wItem(E, IE, 10), "500 36 0 0");
  // Code "2": ST not taxed.
  EXPECT_EQ(wItem(E, IE, 11), "500 0 0 36");
  // Blank code, no return: retained on entry.
  EXPECT_EQ(wItem(E, IE, 12), "500 0 36 0");
  // A cancelled header takes nothing.
  EXPECT_EQ(wItem(E, IE, 14), "0 0 0 0");
  EXPECT_EQ(wItem(SessaoDe(FImp->GetLancamentoSaidaDAO()), SessaoDe(FImp->GetLancamentoItemSaidaDAO()), 13), "500 36 - -");
}

TEST_F(ImportacaoSintegra, IPIAndSubstitutionOfConfirmedNotesAreStoredOnceAndCheck) {
  Exec("update TEMPRESAS set BDCODCONFIPI = 3 where BDCODEMP = 12");
  TLinha50 n, m;
  n.Total = 110000;
  n.Base = 100000;
  n.ICMS = 12000;
  n.Outras = 10000;
  m.Numero = 11;
  m.CFOP = "1403";
  TLinha51 ipi;
  ipi.Total = 110000;
  ipi.IPI = 10000;
  TLinha53 st, st2;
  st.BaseST = st2.BaseST = 50000;
  st.Retido = st2.Retido = 3600;
  st2.Numero = 11;
  st2.CFOP = "1403";
  st2.Antecipacao = "2";
  TLinha53 stIPI = st;  // after register 51's IPI, the substitution of the same item
  const std::vector<std::string> l = {Reg10(cEmpresa), n.Texto(), m.Texto(), ipi.Texto(), stIPI.Texto(), st2.Texto(), cReg90};
  FConfirma = true;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(l);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 12"), 2);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 12"), 2);
    EXPECT_EQ(Conta("select cast(sum(BDVLRIPI) * 100 as bigint) from OKA_EMP_TMOVENTITENS where BDCODEMP = 12"), 10000);
    EXPECT_EQ(Conta("select cast(sum(BDBASEST) * 100 as bigint) from OKA_EMP_TMOVENTITENS where BDCODEMP = 12"), 100000);
    EXPECT_EQ(Conta("select cast(sum(coalesce(BDICMSRETENT, 0) + coalesce(BDVALNTRIBST, 0)) * 100 as bigint) from "
                    "OKA_EMP_TMOVENTITENS where BDCODEMP = 12"),
              7200);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  EXPECT_EQ(FImp->GetNotasJaGravadas(), 2);
}

TEST_F(ImportacaoSintegra, TransportDocumentsOfRegister70And71) {
  // Entries: the freight mode and the nominal rate of value over base.
  std::vector<std::string> l = {Reg10(cEmpresa)};
  struct {
    int Numero;
    std::string Frete;
    long long ICMS;
  } const wEntradas[] = {{501, "2", 6999}, {502, "1", 12000}, {503, "0", 18500}, {504, "2", 19000}, {505, "2", 4000}};
  for (const auto& e : wEntradas) {
    TLinha70 t;
    t.Numero = e.Numero;
    t.Frete = e.Frete;
    t.ICMS = e.ICMS;
    l.push_back(t.Texto());
  }
  // An exit of two CFOP, FOB, carrying three notes.
  TLinha70 s1, s2;
  s1.CNPJ = s2.CNPJ = "22333444000262";
  s1.Numero = s2.Numero = 600;
  s1.CFOP = "5353";
  s2.CFOP = "6353";
  s1.Frete = s2.Frete = "2";
  l.push_back(s1.Texto());
  l.push_back(s2.Texto());
  TLinha71 c;
  for (int i = 1; i <= 3; ++i) {
    c.NumNota = i;
    c.TotalNota = 10000 * i;
    l.push_back(c.Texto());
  }
  TLinha70 cancelado, fora;  // cancelled: no amounts; outside the period: nothing
  cancelado.Numero = 506;
  cancelado.Sit = "S";
  fora.Numero = 507;
  fora.Data = "20240401";
  l.push_back(cancelado.Texto());
  l.push_back(fora.Texto());
  l.push_back(cReg90);
  Importa(l);
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  TDAOFactory* E = FImp->GetLancamentoEntradaDAO();
  TDAOFactory* I = FImp->GetLancamentoItemEntradaDAO();
  for (E->First(); !E->Eof(); E->Next())
    if (E->FieldByName("BDNUMDOCINI").AsInteger() == 506) {
      EXPECT_EQ(E->FieldByName("BDCODSITNF").AsInteger(), 2);
      ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(12), Variant(E->FieldByName("BDCHAVE").AsInteger())}));
      EXPECT_EQ(I->FieldByName("BDVLRCONTAB").AsCurrency().Raw() + I->FieldByName("BDBASEICMS").AsCurrency().Raw() +
                    I->FieldByName("BDVLRICMS").AsCurrency().Raw(),
                0);
    }
  std::map<int, std::string> wObtido;
  for (E->First(); !E->Eof(); E->Next()) {
    ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(12), Variant(E->FieldByName("BDCHAVE").AsInteger())}));
    wObtido[E->FieldByName("BDNUMDOCINI").AsInteger()] =
        (E->FieldByName("BDCIFFOB").IsNull() ? std::string("-") : E->FieldByName("BDCIFFOB").AsString()) + " " +
        I->FieldByName("BDALIQICMS").AsString();
  }
  EXPECT_EQ(wObtido.erase(506), 1u);  // the cancelled one, checked above
  EXPECT_EQ(wObtido, (std::map<int, std::string>{{501, "1 7"}, {502, "0 12"}, {503, "- 18"}, {504, "1 19"}, {505, "1 4"}}));
  // The exit: one header, two items, one complement FOB with the carried notes' party, three cargo rows.
  TDAOFactory* S = SessaoDe(FImp->GetLancamentoSaidaDAO());
  ASSERT_EQ(S->RecordCount(), 1);
  EXPECT_EQ(SessaoDe(FImp->GetLancamentoItemSaidaDAO())->RecordCount(), 2);
  TDAOFactory* T = SessaoDe(FImp->GetTransporteSaidaDAO());
  ASSERT_NE(T, nullptr);
  ASSERT_EQ(T->RecordCount(), 1);
  T->First();
  EXPECT_EQ(T->FieldByName("BDCIFFOB").AsInteger(), 1);
  EXPECT_EQ(T->FieldByName("BDCNPJ").AsString(), "33.444.555/0002-62");
  TDAOFactory* C = SessaoDe(FImp->GetCargaSaidaDAO());
  std::vector<std::string> wCarga;
  for (C->First(); !C->Eof(); C->Next())
    wCarga.push_back(C->FieldByName("BDORDEM").AsString() + " " + C->FieldByName("BDNRNOTA").AsString() + " " +
                     C->FieldByName("BDVALTOT").AsString());
  EXPECT_EQ(wCarga, (std::vector<std::string>{"1 1 100", "2 2 200", "3 3 300"}));
}

TEST_F(ImportacaoSintegra, CommunicationNotesOfRegister76And77) {
  TLinha76 e, s1, s2;
  e.CFOP = "1303";
  e.Numero = 701;
  e.Receita = "2";
  s2.Total = 5000;
  s2.Base = 5000;
  s2.ICMS = 900;
  TLinha77 a, b, c, entrada;
  b.Item = 2;
  b.Receita = "2";
  c.Item = 3;
  c.Codigo = "12345";
  entrada.CFOP = "1303";
  entrada.Numero = 701;
  Importa({Reg10(cEmpresa), e.Texto(), s1.Texto(), s2.Texto(), a.Texto(), b.Texto(), c.Texto(), entrada.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  TDAOFactory* IE = FImp->GetLancamentoItemEntradaDAO();
  ASSERT_EQ(FImp->GetLancamentoEntradaDAO()->RecordCount(), 1);
  FImp->GetLancamentoEntradaDAO()->First();
  ASSERT_TRUE(IE->SearchKey("BDCODEMP;BDCHAVE", {Variant(12), Variant(FImp->GetLancamentoEntradaDAO()->FieldByName("BDCHAVE").AsInteger())}));
  EXPECT_EQ(IE->FieldByName("BDALIQICMS").AsString(), "18");
  TDAOFactory* S = SessaoDe(FImp->GetLancamentoSaidaDAO());
  TDAOFactory* IS = SessaoDe(FImp->GetLancamentoItemSaidaDAO());
  ASSERT_EQ(S->RecordCount(), 1);
  S->First();
  EXPECT_EQ(S->FieldByName("BDNUMDOCINI").AsInteger(), 700);
  ASSERT_TRUE(IS->SearchKey("BDCODEMP;BDCHAVE", {Variant(12), Variant(S->FieldByName("BDCHAVE").AsInteger())}));
  EXPECT_EQ(IS->RecordCount(), 1);
  EXPECT_EQ(IS->FieldByName("BDVLRCONTAB").AsString() + " " + IS->FieldByName("BDBASEICMS").AsString() + " " +
                IS->FieldByName("BDVLRICMS").AsString() + " " + IS->FieldByName("BDALIQICMS").AsString(),
            "150 150 27 18");
  TDAOFactory* T = SessaoDe(FImp->GetComunicacaoSaidaDAO());
  ASSERT_NE(T, nullptr);
  std::vector<std::string> w;
  for (T->First(); !T->Eof(); T->Next())
    w.push_back(T->FieldByName("BDORDEMTEL").AsString() + " " + T->FieldByName("BDTIPORECEITA").AsString() + " " +
                T->FieldByName("BDCODPROD").AsString() + " " + T->FieldByName("BDVLRSER").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"1 0 0 50", "2 1 0 50", "3 0 12345 50"}));
}

TEST_F(ImportacaoSintegra, ConfirmedTransportAndCommunicationNotesAreStoredOnceAndCheck) {
  TLinha70 t;
  t.CNPJ = "22333444000262";
  t.Numero = 600;
  t.CFOP = "5353";
  t.Frete = "2";
  TLinha71 c1, c2;
  c2.NumNota = 2;
  TLinha76 s;
  TLinha77 a, b;
  b.Item = 2;
  FConfirma = true;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa({Reg10(cEmpresa), t.Texto(), c1.Texto(), c2.Texto(), s.Texto(), a.Texto(), b.Texto(), cReg90});
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 12"), 2);
    // Both in the books of March, the month of their dates.
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 12 and BDREFLAN = 202403"), 2);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAICTR where BDCODEMP = 12 and BDCIFFOB = 1"), 1);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAICARTR where BDCODEMP = 12"), 2);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAITELCONV where BDCODEMP = 12"), 2);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAICARTR c join OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and "
                    "s.BDCHAVE = c.BDCHAVE where c.BDCODEMP = 12 and s.BDNUMDOCINI = 600"),
              2);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

std::map<std::string, std::vector<std::string>> RetratoSemMomento(TConexaoBanco& prConexao);
std::string Diferencas(const std::map<std::string, std::vector<std::string>>& a,
                       const std::map<std::string, std::vector<std::string>>& b);
std::vector<std::string> Linhas(teste::TBancoTeste& prBanco, const std::string& prSQL);

// Transport and communication exits go to their session in packets too: a CT-e whose two CFOP lines
// have another CT-e's line between them, the notes each carries (register 71, after every 70 line),
// two communication notes with their items (77, after every 76 line). Sent a document at a time or
// in one packet, they store the same rows, each carried note and item under its own exit; the packet
// waits for a document whose lines are still to come.
TEST_F(ImportacaoSintegra, TransportAndCommunicationExitsSentInPacketsStoreWhatOnePacketStores) {
  TLinha70 a1, b, a2;
  a1.CNPJ = b.CNPJ = a2.CNPJ = "22333444000262";
  a1.Numero = a2.Numero = 600;
  b.Numero = 601;
  a1.CFOP = b.CFOP = "5353";
  a2.CFOP = "6353";
  a1.Frete = a2.Frete = "2";
  b.Frete = "1";
  TLinha71 ca1, ca2, cb;
  ca2.NumNota = 2;
  cb.Numero = 601;
  cb.NumNota = 9;
  cb.Parte = "44555666000181";
  TLinha76 s1, s2;
  s2.Numero = 701;
  s2.CNPJ = "55666777000181";
  TLinha77 i1, i2, j1;
  i2.Item = 2;
  j1.Numero = 701;
  j1.CNPJ = "55666777000181";
  const std::vector<std::string> l = {Reg10(cEmpresa), a1.Texto(), b.Texto(), a2.Texto(), ca1.Texto(), ca2.Texto(),
                                      cb.Texto(),      s1.Texto(), s2.Texto(), i1.Texto(), i2.Texto(), j1.Texto(),
                                      cReg90};
  FConfirma = true;
  const std::string wOriginal = FBanco.Arquivo();
  const std::string wCopia = (FPasta / "copia.fdb").string();
  FBanco.Conexao().Desconecta();
  std::filesystem::copy_file(wOriginal, wCopia, std::filesystem::copy_options::overwrite_existing);
  FBanco.Conexao().Conecta(wOriginal);
  std::map<int, std::map<std::string, std::vector<std::string>>> wRetrato;
  for (const int wPacote : {0, 1}) {
    SCOPED_TRACE("pacote " + std::to_string(wPacote));
    if (wPacote == 1) {
      FBanco.Conexao().Desconecta();
      FBanco.Conexao().Conecta(wCopia);
    }
    FAntesExecutar = [wPacote](TImportacaoSintegraMgr& m) { m.SetPacoteSaidas(wPacote); };
    Importa(l);
    ASSERT_TRUE(FRevisao) << UltimoDialogo();
    ASSERT_TRUE(FImp->GetSaidasNaSessao());
    // One packet at the end, or one a document once it is complete: CT-e 601 waits in the packet of
    // CT-e 600, whose second line comes after it.
    EXPECT_EQ(FImp->GetPacotesSaidasEnviados(), wPacote == 0 ? 1 : 3);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 12"), 4);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 12"), 5);
    EXPECT_EQ(Linhas(FBanco, "select s.BDNUMDOCINI, c.BDORDEM, c.BDNRNOTA from OKA_EMP_TMOVSAICARTR c join "
                                    "OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and s.BDCHAVE = c.BDCHAVE where "
                                    "c.BDCODEMP = 12 order by 1, 2"),
              (std::vector<std::string>{"600 1 1", "600 2 2", "601 1 9"}));
    // The FOB CT-e's sender and the CIF one's carried note: the parties the run registered.
    EXPECT_EQ(Linhas(FBanco, "select s.BDNUMDOCINI, c.BDCIFFOB, t.BDCGCTER from OKA_EMP_TMOVSAICTR c join "
                                    "OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and s.BDCHAVE = c.BDCHAVE join TTERCEIRO t "
                                    "on t.BDCODTER = c.BDREMETENTE where c.BDCODEMP = 12 order by 1"),
              (std::vector<std::string>{"600 1 33.444.555/0002-62", "601 0 22.333.444/0002-62"}));
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAICARTR c join TTERCEIRO t on t.BDCODTER = c.BDCODTER where "
                    "c.BDCODEMP = 12 and t.BDCGCTER = '44.555.666/0001-81'"),
              1);
    EXPECT_EQ(Linhas(FBanco, "select s.BDNUMDOCINI, c.BDORDEMTEL, t.BDCGCTER from OKA_EMP_TMOVSAITELCONV c join "
                                    "OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and s.BDCHAVE = c.BDCHAVE join TTERCEIRO t "
                                    "on t.BDCODTER = c.BDCODTER where c.BDCODEMP = 12 order by 1, 2"),
              (std::vector<std::string>{"700 1 22.333.444/0002-62", "700 2 22.333.444/0002-62", "701 1 55.666.777/0001-81"}));
    EXPECT_EQ(LinhasSessao(), 0);
    wRetrato[wPacote] = RetratoSemMomento(FBanco.Conexao());
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    Importa(l);
    EXPECT_EQ(FImp->GetNotasJaGravadas(), 4);
    EXPECT_EQ(Diferencas(wRetrato[wPacote], RetratoSemMomento(FBanco.Conexao())), "");
  }
  EXPECT_EQ(Diferencas(wRetrato[0], wRetrato[1]), "");
  FBanco.Conexao().Desconecta();
  FBanco.Conexao().Conecta(wOriginal);
}

// A line of register 61: documents prIni to prFim of a day, model 02 series D.
std::string Linha61(const std::string& prData, int prIni, int prFim, long long prTotal, long long prBase, long long prICMS,
                    long long prAliq) {
  return "61" + std::string(28, ' ') + prData + "02" + Txt("D", 3) + "  " + Num(prIni, 6) + Num(prFim, 6) + Num(prTotal, 13) +
         Num(prBase, 13) + Num(prICMS, 12) + Num(0, 13) + Num(prTotal - prBase, 13) + Num(prAliq, 4) + " ";
}

// The exits of register 61 go to their session in packets as those of register 50 do: sent a day at
// a time or in one packet, they store the same rows, and a second run stores nothing more.
TEST_F(ImportacaoSintegra, Register61GivesOneExitADayForTheChosenParticipantAndNature) {
  const std::vector<std::string> l = {Reg10(cEmpresa), Linha61("20240310", 1, 40, 10000, 10000, 1800, 1800),
                                      Linha61("20240311", 41, 90, 20000, 15000, 1800, 1200),
                                      "61R" + std::string(123, '0'), cReg90};
  // Without the participant and the nature the file is refused, naming them.
  Importa(l);
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_FALSE(FRevisao);
  EXPECT_NE(UltimoDialogo().find("No registro: 61 na linha : 2"), std::string::npos) << UltimoDialogo();
  EXPECT_NE(UltimoDialogo().find("participante e a natureza de operação"), std::string::npos) << UltimoDialogo();
  RegistraParticipante(5, 42);
  FOpcoes61.CodTer = 5;
  FOpcoes61.CodNat = 5102000;
  FConfirma = true;
  const std::string wOriginal = FBanco.Arquivo();
  const std::string wCopia = (FPasta / "copia61.fdb").string();
  FBanco.Conexao().Desconecta();
  std::filesystem::copy_file(wOriginal, wCopia, std::filesystem::copy_options::overwrite_existing);
  FBanco.Conexao().Conecta(wOriginal);
  struct TCaminho {
    int Pacote, Enviados;
  };
  // One packet at the end, or one a day.
  const TCaminho wCaminhos[] = {{0, 1}, {1, 2}};
  std::vector<std::map<std::string, std::vector<std::string>>> wRetratos;
  for (const TCaminho& k : wCaminhos) {
    SCOPED_TRACE("pacote " + std::to_string(k.Pacote));
    if (k.Pacote == 1) {
      FBanco.Conexao().Desconecta();
      FBanco.Conexao().Conecta(wCopia);
    }
    FAntesExecutar = [k](TImportacaoSintegraMgr& m) { m.SetPacoteSaidas(k.Pacote); };
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE(wVez);
      Importa(l);
      EXPECT_FALSE(FImp->GetRecusado()) << UltimoDialogo();
      ASSERT_TRUE(FImp->GetSaidasNaSessao());
      if (wVez == 0) {
        EXPECT_EQ(FImp->GetPacotesSaidasEnviados(), k.Enviados);
      }
      const auto r = FBanco.Conexao().ConsultaSQL(
          "select s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDREFLAN, s.BDCODTER, i.BDCODNAT, cast(i.BDVLRCONTAB * 100 as bigint), "
          "cast(i.BDBASEICMS * 100 as bigint), cast(i.BDVLRICMS * 100 as bigint), cast(i.BDALIQICMS * 100 as bigint) "
          "from OKA_EMP_TMOVSAI s join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE "
          "where s.BDCODEMP = 12 order by s.BDNUMDOCINI");
      std::vector<std::string> w;
      for (const auto& c : r) {
        std::string x;
        for (const auto& v : c) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : v.AsString());
        w.push_back(x);
      }
      EXPECT_EQ(w, (std::vector<std::string>{"1 40 202403 5 5102000 10000 10000 1800 1800", "41 90 202403 5 5102000 20000 15000 1800 1200"}));
      EXPECT_EQ(LinhasSessao(), 0);
      EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
      const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
      if (wVez == 0)
        wRetratos.push_back(RetratoSemMomento(FBanco.Conexao()));
      else
        EXPECT_EQ(Diferencas(wRetratos.back(), RetratoSemMomento(FBanco.Conexao())), "");
    }
  }
  EXPECT_EQ(Diferencas(wRetratos[0], wRetratos[1]), "");
  FBanco.Conexao().Desconecta();
  FBanco.Conexao().Conecta(wOriginal);
}

// The staged inventory rows as "key ref product-text qty unit possession holder-flag link".
std::vector<std::string> Inventario(TDAOFactory* d) {
  std::vector<std::string> w;
  for (d->First(); !d->Eof(); d->Next()) {
    char u[32];
    std::snprintf(u, sizeof u, "%.4f", d->FieldByName("BDVLRUNITINV").AsFloat());
    w.push_back(d->FieldByName("BDCHAVE").AsString() + " " + d->FieldByName("BDREFINV").AsString() + " " +
                d->FieldByName("BDCODSAIDA").AsString() + " " + d->FieldByName("BDQTDINV").AsString() + " " + u + " " +
                d->FieldByName("BDCODPOSSE").AsString() + " " + d->FieldByName("BDALTCODTER").AsString() + " " +
                d->FieldByName("BDORDVINCPRO").AsString());
  }
  return w;
}

TEST_F(ImportacaoSintegra, InventoryLinesOfRegister74) {
  TLinha74 a;  // 2.5 units worth 8.00
  a.Data = "20231231";
  TLinha74 zero;  // quantity 0: one unit of the total
  zero.Codigo = "124";
  zero.Qtd = 0;
  zero.Total = 1500;
  TLinha74 p4, p0, pb, terceiro;
  p4.Codigo = "X-9";  // a code that is no number stays as text
  p4.Posse = "4";
  p0.Posse = "0";
  pb.Posse = " ";
  terceiro.Posse = "3";
  terceiro.Dono = "22333444000262";
  terceiro.IE = "254000000";
  terceiro.UF = "SC";
  const std::vector<std::string> l = {Reg10(cEmpresa), a.Texto(), zero.Texto(), p4.Texto(), p0.Texto(), pb.Texto(),
                                      terceiro.Texto(), cReg90};
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(l);
    ASSERT_TRUE(FRevisao) << UltimoDialogo();
    EXPECT_TRUE(FImp->GetExisteReg74());
    // Keys and links count from 1 in every run.
    EXPECT_EQ(Inventario(FImp->GetInventarioDAO()),
              (std::vector<std::string>{"1 202312 123 2,5 3.2000 1 0 1", "2 202403 124 1 15.0000 1 0 2",
                                        "3 202403 X-9 2,5 3.2000 1 0 3", "4 202403 123 2,5 3.2000 1 0 4",
                                        "5 202403 123 2,5 3.2000 1 0 5", "6 202403 123 2,5 3.2000 3 1 6"}));
    EXPECT_EQ(FImp->GetInventarioQtdZero(), 1);
    bool wAvisou = false;
    for (const auto& i : FImp->GetInconsistencias()->Itens())
      wAvisou = wAvisou || i.FMensagem.find("Registro 74 na linha 3, produto 124: quantidade zero gravada como 1") !=
                               std::string::npos;
    EXPECT_TRUE(wAvisou);
  }
  // The same manager run again numbers its links from 1 too.
  FImp->Execute();
  ASSERT_FALSE(FImp->GetInventarioDAO()->IsEmpty());
  FImp->GetInventarioDAO()->Last();
  EXPECT_EQ(FImp->GetInventarioDAO()->FieldByName("BDORDVINCPRO").AsInteger(), 6);
  // The holder of the third party's goods is a participant of the run.
  TDAOFactory* d = FImp->GetInventarioDAO();
  d->Last();
  EXPECT_GT(d->FieldByName("BDCODTER").AsInteger(), 0);
  EXPECT_EQ(d->FieldByName("BDCNPJ").AsString(), "22333444000262");
  // Without the option nothing is written; a file without register 74 leaves the flag clear.
  FInventario = false;
  TLinha50 n;
  Importa({Reg10(cEmpresa), n.Texto(), a.Texto(), cReg90});
  EXPECT_TRUE(FImp->GetInventarioDAO()->IsEmpty());
  FInventario = true;
  Importa({Reg10(cEmpresa), n.Texto(), cReg90});
  EXPECT_FALSE(FImp->GetExisteReg74());
}

// The product registry rows of the run as "file code|description|nickname|NCM|type".
std::vector<std::string> Produtos(TDAOFactory* d) {
  std::vector<std::string> w;
  for (d->First(); !d->Eof(); d->Next()) {
    auto c = [&](const char* f) {
      TField* x = d->FindField(f);
      return !x ? std::string("?") : x->IsNull() ? std::string("-") : Trim(x->AsString());
    };
    w.push_back(c("BDCODSAIDA") + "|" + c("BDDESCPROD") + "|" + c("BDAPEPROD") + "|" + c("BDNCMPROD") + "|" +
                c("BDCODTIPOSER"));
  }
  std::sort(w.begin(), w.end());
  return w;
}

TEST_F(ImportacaoSintegra, ProductRegistryOfRegister75AndTheItemTypeOfItsProducts) {
  TLinha75 p, aspas, outro;
  p.Descricao = std::string("CERVEJA PILSEN LATA 350ML CAIXA COM DOZE UNIDADES XYZ").substr(0, 53);
  ASSERT_EQ(p.Descricao.size(), 53u);
  aspas.Codigo = "A'B";
  aspas.Descricao = "AGUA";
  outro.Codigo = "AB";
  outro.Descricao = "AGUA COM GAS";
  TLinha50 n;
  TLinha54 l54;  // product 123 on a note of nature 1102000
  // The nature's item type: none registered reads 1.
  if (Conta("select count(*) from OKA_BASE_TNATOP where BDCODNAT = 1102000") == 0)
    FBanco.Conexao().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values (1102000, 'COMPRA PARA COMERCIALIZACAO')");
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDCODTIPOSER = null where BDCODNAT = 1102000");
  ASSERT_EQ(Conta("select count(*) from OKA_BASE_TNATOP where BDCODNAT = 9999000"), 0);
  // Register 75 stands after the notes: the pre-pass reads it before them.
  Importa({Reg10(cEmpresa), n.Texto(), l54.Texto(), p.Texto(), aspas.Texto(), outro.Texto(), cReg90});
  ASSERT_TRUE(FRevisao) << UltimoDialogo();
  const std::string wApelido = p.Descricao.substr(0, 30);
  EXPECT_EQ(Produtos(FImp->GetProdutoDAO()),
            (std::vector<std::string>{"123|" + p.Descricao + "|" + wApelido + "|22030000|1", "A'B|AGUA|AGUA|22030000|-",
                                      "AB|AGUA COM GAS|AGUA COM GAS|22030000|-"}));
  // A code with a quote changes its own row only; an absent nature leaves the type null.
  FBanco.Conexao().ExecSQL("update OKA_BASE_TNATOP set BDCODTIPOSER = 7 where BDCODNAT = 1102000");
  FImp->SetTipoitem({"A'B|1102000"});
  FImp->SetTipoitem({"123|9999000"});
  auto w = Produtos(FImp->GetProdutoDAO());
  EXPECT_EQ(w[1], "A'B|AGUA|AGUA|22030000|7");
  EXPECT_EQ(w[2], "AB|AGUA COM GAS|AGUA COM GAS|22030000|-");
  EXPECT_EQ(w[0].substr(w[0].size() - 2), "|-");
  // With the option off the pre-pass registers nothing.
  FCadastro = false;
  Importa({Reg10(cEmpresa), n.Texto(), p.Texto(), cReg90});
  EXPECT_TRUE(FImp->GetProdutoDAO()->IsEmpty());
}

// The lines of a file as the import reads them, whatever its encoding and line breaks: the file is
// read again from disk line by line, through the few blocks kept of it.
TEST(LinhasLidasSintegra, TheLinesAreThoseOfTheDecodedFileWhateverItsEncodingAndLineBreaks) {
  const struct {
    const char* Caso;
    std::string Bytes;
    std::vector<std::string> Linhas;
  } cCasos[] = {
      {"CR LF", "10A\r\n50B\r\n", {"10A", "50B"}},
      {"LF, no break at the end", "10A\n50B", {"10A", "50B"}},
      {"a blank line inside stays, blank lines at the end go", "10A\n\n50B\r\n\r\n  \r\n", {"10A", "", "50B"}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "75A\xC3\xA7\xC3\xBA\n90", {"75A\xC3\xA7\xC3\xBA", "90"}},
      {"Windows-1252", "75A\xC7\xDA\r\n90\r\n", {"75A\xC3\x87\xC3\x9A", "90"}},
      {"UTF-8 but for one line further down", "75\xC3\xA7\n75\xE7\n", {"75\xC3\x83\xC2\xA7", "75\xC3\xA7"}},
      {"UTF-16 with its mark", std::string("\xFF\xFE" "1\0" "0\0\r\0\n\0" "9\0" "0\0", 14), {"10", "90"}},
      {"empty", "", {}},
      {"only blank lines", "\r\n \r\n", {}},
  };
  const auto wArquivo = std::filesystem::temp_directory_path() / ("linhas-sintegra-" + std::to_string(::getpid()) + ".txt");
  for (const auto& c : cCasos) {
    std::ofstream(wArquivo, std::ios::binary) << c.Bytes;
    TLinhasLidasSintegra l;
    l.Abre(wArquivo.string());
    std::vector<std::string> wLidas(l.begin(), l.end());
    EXPECT_EQ(wLidas, c.Linhas) << c.Caso;
  }
  // A file many blocks long read out of order gives each line as written; a line left out reads
  // empty; a file changed after it was opened is refused, named, at the next block read.
  std::vector<std::string> wEscritas;
  {
    std::ofstream o(wArquivo, std::ios::binary);
    for (int i = 0; i < 30000; ++i) {
      wEscritas.push_back("54" + std::to_string(1000000 + i) + std::string(117, i % 2 ? 'X' : 'Y'));
      o << wEscritas.back() << "\r\n";
    }
  }
  TLinhasLidasSintegra l;
  l.Abre(wArquivo.string());
  ASSERT_EQ(l.size(), wEscritas.size());
  for (size_t k = 0; k < wEscritas.size(); ++k) {
    const size_t i = (k * 7919) % wEscritas.size();
    ASSERT_EQ(l[i], wEscritas[i]) << i;
    ASSERT_EQ(l[wEscritas.size() - 1 - i], wEscritas[wEscritas.size() - 1 - i]);
  }
  l.Limpa(5);
  EXPECT_EQ(l[5], "");
  EXPECT_EQ(l[6], wEscritas[6]);
  TLinhasLidasSintegra m;
  m.Abre(wArquivo.string());
  EXPECT_EQ(m[0], wEscritas[0]);
  std::ofstream(wArquivo, std::ios::binary | std::ios::app) << "90\r\n";
  try {
    (void)m[wEscritas.size() / 2];
    ADD_FAILURE() << "a changed file was read";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo " + wArquivo.string() + " foi alterado durante a importação: importe-o de novo.");
  }
  std::filesystem::remove(wArquivo);
}

// The same notes and products written in Windows-1252 with CR LF and in UTF-8 with its mark, LF and
// blank lines at the end stage the same rows, the accented description as the registry keeps it.
TEST_F(ImportacaoSintegra, AFileInWindows1252OrInUTF8StagesTheSameRows) {
  TLinha50 n;
  TLinha54 l54;
  TLinha75 p;
  std::string w75 = p.Texto();
  // "AÇÚCAR CRISTAL" in the 53 characters of the description (positions 41 to 93).
  w75.replace(40, 53, "A\xC3\x87\xC3\x9A" "CAR CRISTAL" + std::string(39, ' '));
  const std::vector<std::string> wLinhas{Reg10(cEmpresa), n.Texto(), l54.Texto(), w75, cReg90};
  std::string wUtf8 = "\xEF\xBB\xBF", wWin;
  for (const auto& l : wLinhas) {
    wUtf8 += l + "\n";
    wWin += Utf8ToWin1252(l) + "\r\n";
  }
  wUtf8 += "\n\n";
  std::vector<std::vector<std::string>> wProdutos;
  std::vector<std::vector<std::string>> wLinhas54;
  for (const std::string& b : {wWin, wUtf8}) {
    ImportaTexto(b);
    ASSERT_TRUE(FRevisao) << UltimoDialogo();
    EXPECT_EQ(FImp->GetLinhasLidas(), 5);
    wProdutos.push_back(Produtos(FImp->GetProdutoDAO()));
    std::vector<std::string> w;
    for (const TProdutoSintegra& r : FImp->GetProdutosAux())
      w.push_back(std::string(r.CNPJ) + "|" + std::to_string(r.NumDoc) + "|" + std::to_string(r.Ordem) + "|" +
                  r.Vlr.ToString('.') + "|" + std::string(r.CodProdArq));
    wLinhas54.push_back(w);
  }
  ASSERT_EQ(wProdutos[0].size(), 1u);
  EXPECT_EQ(wProdutos[0][0].rfind("123|A\xC3\x87\xC3\x9A" "CAR CRISTAL|", 0), 0u) << wProdutos[0][0];
  EXPECT_EQ(wProdutos[1], wProdutos[0]);
  ASSERT_EQ(wLinhas54[0].size(), 1u);
  EXPECT_EQ(wLinhas54[1], wLinhas54[0]);
}

TEST_F(ImportacaoSintegra, ConfirmedInventoryAndProductsAreStoredOnceAndCheck) {
  TLinha75 p;
  TLinha74 a, b;
  b.Posse = "2";
  b.Dono = "22333444000262";
  b.UF = "SC";
  TLinha50 n;
  TLinha54 l54;
  FConfirma = true;
  const std::vector<std::string> l = {Reg10(cEmpresa), n.Texto(), l54.Texto(), a.Texto(), b.Texto(), p.Texto(), cReg90};
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(l);
    ASSERT_TRUE(FRevisao) << UltimoDialogo();
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 12"), 2);
    EXPECT_EQ(Conta("select count(*) from TCADPRO_VINC where BDCODEMP = 12 and BDCODSAIDA = '123'"), 1);
    // The inventory names the registry's product of the file's code, and the holder's participant.
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVINV i join TCADPRO_VINC v on v.BDCODEMP = i.BDCODEMP and "
                    "v.BDCODPROD = i.BDCODPROD where i.BDCODEMP = 12 and v.BDCODSAIDA = '123'"),
              2);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVINV i join TTERCEIRO t on t.BDCODTER = i.BDCODTER where "
                    "i.BDCODEMP = 12 and i.BDCODPOSSE = 2 and t.BDCGCTER = '22.333.444/0002-62'"),
              1);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 12 and BDREFINV = 202403 and "
                    "BDQTDINV = 2.5 and BDCODTIPO = 105"),
              2);
    EXPECT_EQ(LinhasSessao(), 0);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

// The rows of a query as texts of their columns ("-" for null).
std::vector<std::string> Linhas(teste::TBancoTeste& prBanco, const std::string& prSQL);

// Product codes as an export writes them, padded with zeros on the left to the field: the
// registry keeps "P1" and "123", and the product lines of register 54 name the registry's products
// (a code that is no number included), the second run too.
TEST_F(ImportacaoSintegra, ProductCodesPaddedByTheLayoutNameTheRegistrysProducts) {
  TLinha50 n;
  n.Total = 20000;
  TLinha54 a, b;
  a.Codigo = "000000000000P1";
  b.Codigo = "00000000000123";
  b.Item = 2;
  TLinha75 pa, pb;
  pa.Codigo = a.Codigo;
  pa.Descricao = "CERVEJA";
  pb.Codigo = b.Codigo;
  FConfirma = true;
  const std::vector<std::string> l = {Reg10(cEmpresa), n.Texto(), a.Texto(), b.Texto(), pa.Texto(), pb.Texto(), cReg90};
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(l);
    ASSERT_TRUE(FRevisao) << UltimoDialogo();
    EXPECT_EQ(Linhas(FBanco, "select trim(BDCODSAIDA) from TCADPRO_VINC where BDCODEMP = 12 order by 1"),
              (std::vector<std::string>{"123", "P1"}));
    EXPECT_EQ(Linhas(FBanco, "select trim(v.BDCODSAIDA) from OKA_EMP_TMOVPROENT p "
                             "left join TCADPRO_VINC v on v.BDCODEMP = p.BDCODEMP and "
                             "v.BDCODPROD = cast(p.BDCODPROD as varchar(60)) where p.BDCODEMP = 12 order by p.BDORDEMPRO"),
              (std::vector<std::string>{"P1", "123"}));
    EXPECT_EQ(LinhasSessao(), 0);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

}  // namespace ImportacaoSintegraTest_
}  // namespace escrita

namespace escrita {
namespace ImportacaoSintegraTest_ {

// The rows of a query as texts of their columns ("-" for null).
std::vector<std::string> Linhas(teste::TBancoTeste& prBanco, const std::string& prSQL) {
  std::vector<std::string> w;
  for (const auto& c : prBanco.Conexao().ConsultaSQL(prSQL)) {
    std::string x;
    for (const auto& v : c) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : v.AsString());
    w.push_back(x);
  }
  return w;
}

TEST_F(ImportacaoSintegra, Register60GivesTheReadingsWithTheirMachinesRatesAndPerCFOPLines) {
  TLinha60M m;
  const std::string s = m.Serie, d = m.Data;
  TLinha60M zero;
  zero.Data = "20240306";
  zero.Bruta = 0;
  zero.COOIni = 181;
  zero.COOFim = 181;
  zero.CRZ = 41;
  TLinha60M fora;
  fora.Data = "20240401";
  fora.Maquina = 2;
  fora.Serie = "XY999";
  const std::vector<std::string> l = {Reg10(cEmpresa),
                                      m.Texto(),
                                      Linha60A(d, s, "1700", 10000),
                                      Linha60A(d, s, "F", 15000),
                                      Linha60A(d, s, "I", 5000),
                                      Linha60A(d, s, "N", 3000),
                                      Linha60A(d, s, "N", 2000),
                                      Linha60A(d, s, "CANC", 1000),
                                      "60a" + Linha60A(d, s, "DESC", 500).substr(3),
                                      Linha60A(d, s, "ISS", 20000),
                                      Linha60A(d, s, "0700", 0),
                                      "60D" + std::string(123, ' '),
                                      zero.Texto(),
                                      "60m" + fora.Texto().substr(3),
                                      Linha60A(fora.Data, fora.Serie, "1700", 10000),
                                      cReg90};
  // The natures of the readings, as the user registers them.
  for (const char* n : {"(5102000, 'VENDA DE MERCADORIA')", "(5405000, 'VENDA COM ST')", "(5933000, 'PRESTACAO DE SERVICO')"})
    FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                             " matching (BDCODNAT)");
  FConfirma = true;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(l);
    ASSERT_FALSE(FImp->GetRecusado()) << UltimoDialogo();
    EXPECT_TRUE(FRevisao);
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    EXPECT_EQ(Linhas(FBanco, "select BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ, cast(BDVALGTINI * 100 as bigint) from "
                             "OKA_BASE_TCADMAQMRC where BDCODEMP = 12 order by BDNRMAQ"),
              (std::vector<std::string>{"1 BE0123456789 2 945000", "2 XY999 2 -"}));
    EXPECT_EQ(Linhas(FBanco,
                     "select cast(z.BDDATAREDZ as varchar(10)), m.BDNRMAQ, z.BDNUMCUPINI, z.BDNUMCUPFIN, z.BDNUMCOO, z.BDPOSCRZ, z.BDPOSCRO, "
                     "cast(z.BDVALVENBRU * 100 as bigint), cast(z.BDVALGTFINAL * 100 as bigint), "
                     "cast(z.BDSTICMS * 100 as bigint), cast(z.BDISENTASICMS * 100 as bigint), "
                     "cast(z.BDNAOINCIDICMS * 100 as bigint), cast(z.BDVALCANCICMS * 100 as bigint), "
                     "cast(z.BDVALDESCICMS * 100 as bigint), cast(z.BDISSQN * 100 as bigint), z.BDCODTIPO "
                     "from OKA_EMP_TREDZ z join OKA_BASE_TCADMAQMRC m on m.BDCODEMP = z.BDCODEMP and "
                     "m.BDORDEMMAQ = z.BDORDEMMAQ where z.BDCODEMP = 12 order by z.BDDATAREDZ"),
              (std::vector<std::string>{"2024-03-05 1 100 180 180 40 1 55000 1000000 15000 5000 5000 1000 500 20000 105",
                                        "2024-03-06 1 181 181 181 41 1 0 1000000 - - - - - - 105"}));
    EXPECT_EQ(Linhas(FBanco, "select a.BDORDEMICMS, cast(a.BDBASEICMS * 100 as bigint), cast(a.BDALIQICMS * 100 as "
                             "bigint), cast(a.BDVLRICMS * 100 as bigint) from OKA_EMP_TREDZVARALIQ a where "
                             "a.BDCODEMP = 12"),
              (std::vector<std::string>{"1 10000 1700 1700"}));
    EXPECT_EQ(Linhas(FBanco, "select cast(a.BDBASEISS * 100 as bigint) from OKA_EMP_TREDZVARALIQISS a where "
                             "a.BDCODEMP = 12"),
              (std::vector<std::string>{"20000"}));
    EXPECT_EQ(Linhas(FBanco,
                     "select cast(z.BDDATAREDZ as varchar(10)), v.BDORDEMVARCFOP, v.BDCODNAT, cast(v.BDVLRCONTAB * 100 as bigint), cast(v.BDBASEICMS * 100 as "
                     "bigint), cast(v.BDALIQICMS * 100 as bigint), cast(v.BDVLRICMS * 100 as bigint), "
                     "cast(v.BDISENTASICMS * 100 as bigint), cast(v.BDOUTRASICMS * 100 as bigint) from "
                     "OKA_EMP_TREDZVARCFOP v join OKA_EMP_TREDZ z on z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = v.BDCHAVE "
                     "where v.BDCODEMP = 12 order by z.BDDATAREDZ, v.BDORDEMVARCFOP"),
              (std::vector<std::string>{"2024-03-05 1 5102000 20000 10000 1700 1700 5000 5000",
                                        "2024-03-05 2 5405000 15000 - - - - 15000",
                                        "2024-03-05 3 5933000 20000 - - - 0 -",
                                        "2024-03-06 1 5102000 - - - - - -"}));
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}


// Register 60I (an item of a coupon) as the layout places its fields: date, serial, model, COO,
// item number, product code, quantity (3 decimals), unit value, ICMS base, tax situation, ICMS.
std::string Linha60I(const std::string& prData, const std::string& prSerie, int prCOO, int prItem,
                     const std::string& prCodigo, long long prQtd, long long prUnit, long long prBase,
                     const std::string& prSit, long long prICMS) {
  return "60I" + prData + Txt(prSerie, 20) + "2D" + Num(prCOO, 6) + Num(prItem, 3) + Txt(prCodigo, 14) + Num(prQtd, 13) +
         Num(prUnit, 13) + Num(prBase, 12) + Txt(prSit, 4) + Num(prICMS, 12) + std::string(16, ' ');
}

// A company that keeps SPED profile A and records the product lines of its exits: the items of its
// readings are C425 rows and each totaliser has its C490 row.
class ImportacaoSintegra60I : public ImportacaoSintegra {
protected:
  bool FBruto = false;
  void SetUp() override {
    ImportacaoSintegra::SetUp();
    for (const char* n : {"(5102000, 'VENDA DE MERCADORIA', 1)", "(5405000, 'VENDA COM ST', 2)",
                          "(5933000, 'PRESTACAO DE SERVICO', 2)", "(5949000, 'OUTRA SAIDA', 2)"})
      FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, "
                                           "BDLANEMISENTASOUTRASNAT) values ") + n + " matching (BDCODNAT)");
  }
  void Perfil(int prConf, int prPerfil, const char* prLanProSai, const char* prGeraC490 = "FALSE") {
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = " + std::to_string(prConf) +
                             ", BDPERFILSPED = " + std::to_string(prPerfil) + ", BDGERAC490 = '" + prGeraC490 +
                             "' where BDCODEMP = 12");
    FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, "
                                         "BDLANPROSAI) values (12, 202401, '") + prLanProSai +
                             "') matching (BDCODEMP, BDREFERENCIA)");
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportacaoSintegra60I, ItemsBecomeC425RowsUnderTheirTotalisersAndEachTotaliserItsC490Row) {
  Perfil(1, 1, "TRUE");
  RegistraParticipante(900, 42);
  TLinha60M m;
  m.Serie = "BE01";  // shorter than the field: the items still find their totalisers
  m.Bruta = 28000;
  const std::string d = m.Data, sr = m.Serie;
  const std::vector<std::string> l = {Reg10(cEmpresa),
                                      m.Texto(),
                                      Linha60A(d, sr, "1700", 10000),
                                      Linha60A(d, sr, "F", 15000),
                                      Linha60A(d, sr, "N", 3000),
                                      Linha60A(d, sr, "CANC", 500),
                                      Linha60I(d, sr, 101, 1, "P1", 2000, 1000, 2000, "1700", 340),
                                      Linha60I(d, sr, 102, 1, "P1", 1000, 1000, 1000, "1700", 170),
                                      Linha60I(d, sr, 102, 2, "P2", 1000, 15000, 0, "F", 0),
                                      // A totaliser the reading does not have (after an ST item: not
                                      // an ST item for that).
                                      Linha60I(d, sr, 102, 3, "P5", 1000, 700, 0, "I", 0),
                                      "60i" + Linha60I(d, sr, 103, 1, "P3", 1000, 3000, 0, "N", 0).substr(3),
                                      Linha60I(d, sr, 103, 2, "P4", 1000, 500, 0, "CANC", 0),
                                      Linha60I(d, sr, 103, 3, "P4", 1000, 500, 0, "DESC", 0),
                                      cReg90};
  auto wBruto = std::make_unique<TComponent>(nullptr);
  FConfirma = true;
  // Without the gross-value option an item is worth its unit value; with it, quantity × unit value.
  // The second run with the option stores the same rows again: the reading is replaced.
  for (int wVez = 0; wVez < 3; ++wVez) {
    SCOPED_TRACE(wVez);
    const bool wGross = wVez > 0;
    auto* b = new TCheckBox_Padrao_KVT(wBruto.get());
    b->SetChecked(wGross);
    // The box is handed in before the run, as the screen does, with the participant and the
    // observation of the per-CFOP lines.
    auto* t = new TEdit_Codigo_Search_KVT(wBruto.get());
    t->SetValor(900);
    auto* o = new TEdit(wBruto.get());
    o->SetText("  Vendas do ECF  ");
    FAntesExecutar = [b, t, o](TImportacaoSintegraMgr& i) {
      i.SetEditckVlrBruto60I(b);
      i.SetEditCodTer(t);
      i.SetEditOBSERVACAO(o);
    };
    Importa(l);
    ASSERT_FALSE(FImp->GetRecusado()) << UltimoDialogo();
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    const auto a = FImp->GetInconsistencias()->LinhasExibicao();
    EXPECT_EQ(std::count_if(a.begin(), a.end(),
                            [](const std::string& t) {
                              return t.find("Registro 60I na linha 10, produto P5: o totalizador \"I\" não consta dos "
                                            "registros 60A da redução; o item foi lançado na natureza 5102000.") !=
                                     std::string::npos;
                            }),
              1);
    const std::string p1 = wGross ? "3000" : "2000";
    // By rate: under the reading's 17 % row, P1's two lines added up.
    EXPECT_EQ(Linhas(FBanco, "select c.BDORDEMICMS, c.BDORDEMTOT, c.BDNUMTOT, cast(c.BDQTDACU * 1000 as bigint), "
                             "cast(c.BDVLRACU * 100 as bigint), cast(c.BDALIQTOT * 100 as bigint), c.BDCODNAT "
                             "from OKA_EMP_TREDZC425ALIQ c where c.BDCODEMP = 12"),
              (std::vector<std::string>{"1 1 1 3000 " + p1 + " 1700 5102000"}));
    // By totaliser: ST, not taxed and the stray exempt item, each with its totaliser's nature.
    EXPECT_EQ(Linhas(FBanco, "select c.BDORDEMTOT, cast(c.BDQTDACU * 1000 as bigint), "
                             "cast(c.BDVLRACU * 100 as bigint), c.BDCODNAT from OKA_EMP_TREDZC425 c "
                             "where c.BDCODEMP = 12 order by c.BDORDEMTOT"),
              (std::vector<std::string>{"5 1000 15000 5405000", "6 1000 700 5102000", "7 1000 3000 5102000"}));
    // One analytic row a totaliser, with its tax situation, nature and amounts.
    EXPECT_EQ(Linhas(FBanco, "select c.BDORDEMTOT, s.BDCSTICMS, c.BDCODNAT, cast(c.BDVLROPER * 100 as bigint), "
                             "cast(c.BDBASEICMS * 100 as bigint), cast(c.BDALIQTOT * 100 as bigint), "
                             "cast(c.BDVLRICMS * 100 as bigint) from OKA_EMP_TREDZC490 c join OKA_BASE_TTABCSTICMS s "
                             "on s.BDCODCSTICMS = c.BDCODCSTICMS where c.BDCODEMP = 12 order by c.BDORDEMTOT"),
              (std::vector<std::string>{"1 000 5102000 10000 10000 1700 1700", "2 060 5405000 15000 0 0 0",
                                        "3 041 5102000 3000 0 0 0"}));
    EXPECT_EQ(Linhas(FBanco, "select distinct v.BDCODTER, trim(v.BDOBSERVACAO) from OKA_EMP_TREDZVARCFOP v where "
                             "v.BDCODEMP = 12"),
              (std::vector<std::string>{"900 Vendas do ECF"}));
    // Register 60I rows are not written for this company.
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TREDZ60I where BDCODEMP = 12"), 0);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TREDZ where BDCODEMP = 12"), 1);
    Confere();
  }
}


// A company whose C490 rows come from its C425 rows: an item an exchange plan gives another nature
// leaves the per-CFOP line of its totaliser for the line of its new nature; without that parameter
// the lines stay as the totalisers made them.
TEST_F(ImportacaoSintegra60I, AnItemAPlanGivesAnotherNatureMovesToTheLineOfThatNature) {
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values "
                           "(12, 9, 202401, 1)");
  // Items of 40.00 (P2), 30.00 (P3) and 20.00 (P4) are other exits (nature 5949); no line of the
  // reading has those values.
  TComponent wDono(nullptr);
  int wChave = 0;
  for (const int c : {40, 30, 20}) {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(++wChave);
    m->SetTIPOLAN(tltRedZ);
    m->FieldByName("BDVLRIGUALA").SetAsCurrency(Currency(c));
    m->FieldByName("BDCODNATLANCACAO").SetAsInteger(5949000);
    m->AtualizaQtdFiltro();
    m->Post();
  }
  TLinha60M m;
  m.Bruta = 15000;
  const std::string d = m.Data, sr = m.Serie;
  const std::vector<std::string> l = {Reg10(cEmpresa),
                                      m.Texto(),
                                      Linha60A(d, sr, "1700", 10000),
                                      Linha60A(d, sr, "F", 5000),
                                      Linha60I(d, sr, 101, 1, "P1", 1000, 6000, 6000, "1700", 1020),
                                      Linha60I(d, sr, 101, 2, "P2", 1000, 4000, 4000, "1700", 680),
                                      Linha60I(d, sr, 102, 1, "P3", 1000, 3000, 0, "F", 0),
                                      Linha60I(d, sr, 102, 2, "P4", 1000, 2000, 0, "F", 0),
                                      cReg90};
  auto wBox = std::make_unique<TCheckBox_Padrao_KVT>(nullptr);
  FAntesExecutar = [&](TImportacaoSintegraMgr& i) { i.SetEditckVlrBruto60I(wBox.get()); };
  FConfirma = true;
  struct TCaso {
    const char* GeraC490;
    std::vector<std::string> Linhas;  // order, nature, accounting value, base, rate, ICMS, exempt, other
  };
  const TCaso cCasos[] = {
      // P2 leaves the 17 % line (value, base and ICMS; its exempt amount recomputed) for a new line of
      // 5949 at 17 %; P3 and P4 empty the ST line, which goes, and join the line of 5949, whose other
      // amount takes them.
      {"TRUE", {"1 5102000 6000 6000 1700 1020 0 -", "3 5949000 9000 4000 1700 680 - 5000"}},
      {"FALSE", {"1 5102000 10000 10000 1700 1700 - -", "2 5405000 5000 - - - - 5000"}},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.GeraC490);
    Perfil(1, 1, "TRUE", k.GeraC490);
    Importa(l);
    ASSERT_FALSE(FImp->GetRecusado()) << UltimoDialogo();
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    EXPECT_EQ(Linhas(FBanco, "select v.BDORDEMVARCFOP, v.BDCODNAT, cast(v.BDVLRCONTAB * 100 as bigint), "
                             "cast(v.BDBASEICMS * 100 as bigint), cast(v.BDALIQICMS * 100 as bigint), "
                             "cast(v.BDVLRICMS * 100 as bigint), cast(v.BDISENTASICMS * 100 as bigint), "
                             "cast(v.BDOUTRASICMS * 100 as bigint) from OKA_EMP_TREDZVARCFOP v where "
                             "v.BDCODEMP = 12 order by v.BDORDEMVARCFOP"),
              k.Linhas);
    // The plan gave both items their nature in either case.
    EXPECT_EQ(Linhas(FBanco, "select c.BDCODNAT, count(*) from (select BDCODNAT from OKA_EMP_TREDZC425 where "
                             "BDCODEMP = 12 union all select BDCODNAT from OKA_EMP_TREDZC425ALIQ where BDCODEMP = 12) c "
                             "group by 1 order by 1"),
              (std::vector<std::string>{"5102000 1", "5949000 3"}));
    // No Simples Nacional row outlives its line.
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TREDZSN s where s.BDCODEMP = 12 and not exists (select 1 from "
                    "OKA_EMP_TREDZVARCFOP v where v.BDCODEMP = s.BDCODEMP and v.BDCHAVE = s.BDCHAVE and "
                    "v.BDORDEMVARCFOP = s.BDORDEMVARCFOP)"),
              0);
    Confere();
  }
}


// A Simples Nacional company that does not import its ICMS values: its rate totalisers are not
// taxed; each totaliser keeps its analytic row, also one whose amounts joined a line of the reading.
// A company without SPED profile A gets its items as register 60I rows.
TEST_F(ImportacaoSintegra60I, SimplesNacionalRatesAreNotTaxedAndOtherCompaniesGet60IRows) {
  TLinha60M m;
  m.Bruta = 13000;
  TLinha60M m2 = m;
  m2.Data = "20240306";
  m2.Bruta = 3000;
  m2.CRZ = 41;
  const std::string d = m.Data, sr = m.Serie;
  const std::vector<std::string> l = {Reg10(cEmpresa),
                                      m.Texto(),
                                      Linha60A(d, sr, "1700", 10000),
                                      Linha60A(d, sr, "I", 2000),
                                      Linha60A(d, sr, "N", 1000),
                                      Linha60I(d, sr, 101, 1, "P1", 2000, 5000, 10000, "1700", 1700),
                                      Linha60I(d, sr, 101, 2, "P2", 1000, 2000, 0, "I", 0),
                                      Linha60I(d, sr, 102, 1, "P3", 1500, 1000, 0, "N", 0),
                                      Linha60I(d, sr, 102, 2, "P3", 1000, 100, 0, "CANC", 0),
                                      // A reading of exempt and not-taxed sales only: both on one line.
                                      m2.Texto(),
                                      Linha60A(m2.Data, sr, "I", 2000),
                                      Linha60A(m2.Data, sr, "N", 1000),
                                      cReg90};
  auto wBox = std::make_unique<TCheckBox_Padrao_KVT>(nullptr);
  FAntesExecutar = [&](TImportacaoSintegraMgr& i) { i.SetEditckVlrBruto60I(wBox.get()); };
  FConfirma = true;
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODENQFED = 1, BDIMPORTARVALORESICMSSN = 'FALSE' where BDCODEMP = 12");
  Perfil(1, 1, "TRUE");
  Importa(l);
  ASSERT_FALSE(FImp->GetRecusado()) << UltimoDialogo();
  EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
  EXPECT_EQ(Linhas(FBanco, "select cast(BDNAOINCIDICMS * 100 as bigint), cast(BDISENTASICMS * 100 as bigint) from "
                           "OKA_EMP_TREDZ where BDCODEMP = 12 order by BDDATAREDZ"),
            (std::vector<std::string>{"11000 2000", "1000 2000"}));
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TREDZVARALIQ where BDCODEMP = 12"), 0);
  EXPECT_EQ(Linhas(FBanco, "select v.BDCODNAT, cast(v.BDVLRCONTAB * 100 as bigint), cast(v.BDBASEICMS * 100 as bigint), "
                           "cast(v.BDISENTASICMS * 100 as bigint), cast(v.BDOUTRASICMS * 100 as bigint) from "
                           "OKA_EMP_TREDZVARCFOP v join OKA_EMP_TREDZ z on z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = "
                           "v.BDCHAVE where v.BDCODEMP = 12 order by z.BDDATAREDZ"),
            (std::vector<std::string>{"5102000 13000 - 2000 11000", "5102000 3000 - 2000 1000"}));
  EXPECT_EQ(Linhas(FBanco, "select cast(z.BDDATAREDZ as varchar(10)), c.BDORDEMTOT, s.BDCSTICMS, c.BDCODNAT, "
                           "cast(c.BDVLROPER * 100 as bigint) from OKA_EMP_TREDZC490 c join OKA_BASE_TTABCSTICMS s on "
                           "s.BDCODCSTICMS = c.BDCODCSTICMS join OKA_EMP_TREDZ z on z.BDCODEMP = c.BDCODEMP and "
                           "z.BDCHAVE = c.BDCHAVE where c.BDCODEMP = 12 order by c.BDORDEMTOT"),
            (std::vector<std::string>{"2024-03-05 1 041 5102000 10000", "2024-03-05 2 040 5102000 2000",
                                      "2024-03-05 3 041 5102000 1000", "2024-03-06 4 040 5102000 2000",
                                      "2024-03-06 5 041 5102000 1000"}));
  // The rate item is a not-taxed item.
  EXPECT_EQ(Linhas(FBanco, "select c.BDORDEMTOT, cast(c.BDVLRACU * 100 as bigint) from OKA_EMP_TREDZC425 c "
                           "where c.BDCODEMP = 12 order by c.BDORDEMTOT, c.BDORDEMC425"),
            (std::vector<std::string>{"6 2000", "7 5000", "7 1000"}));
  Confere();

  // SPED configured, profile B: register 60I rows, with the CST of their tax situation.
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODENQFED = null where BDCODEMP = 12");
  Perfil(1, 2, "FALSE");
  Importa(l);
  ASSERT_FALSE(FImp->GetRecusado()) << UltimoDialogo();
  EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
  EXPECT_EQ(Linhas(FBanco, "select i.BDNUMCOO, s.BDCSTICMS, cast(i.BDQUANTIDADE * 1000 as bigint), "
                           "cast(i.BDVALORUNITARIO * 100 as bigint), cast(i.BDBASECALCICMS * 100 as bigint), "
                           "cast(i.BDALIQICMS * 100 as bigint), cast(i.BDVLRICMS * 100 as bigint) from OKA_EMP_TREDZ60I i "
                           "join OKA_BASE_TTABCSTICMS s on s.BDCODCSTICMS = i.BDCODCSTICMS where i.BDCODEMP = 12 "
                           "order by i.BDORDEM60I"),
            (std::vector<std::string>{"101 000 2000 5000 10000 1700 1700", "101 040 1000 2000 0 0 0",
                                      "102 041 1500 1000 0 0 0", "102 000 1000 100 0 0 0"}));
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TREDZC425 where BDCODEMP = 12"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TREDZ where BDCODEMP = 12"), 2);
  Confere();
}


// The option records of registers 60 and 61 open their host forms with themselves as the only
// object; what the form sets comes back, and a host without the form raises instead of waiting.
TEST(OpcoesSintegra, TheOptionRecordsOpenTheirHostFormsAndGiveBackWhatTheFormSet) {
  TComponent wDono(nullptr);
  TPackagesUtil::RegistraTela("TfrDadosInicializacaoSintegraReg60", [](const TPedidoTela& p) {
    ASSERT_EQ(p.FObjetos.size(), 1u);
    auto* r = static_cast<TDadosInicializacaoSintegraReg60MGR*>(p.FObjetos.front().FObjeto);
    r->SetCodNat(5102000);
    r->SetCodNatST(5405000);
    r->SetCondPgto(1);
    r->SetRetorno(true);
  });
  TPackagesUtil::RegistraTela("TfrDadosInicializacaoSintegraReg61", [](const TPedidoTela& p) {
    ASSERT_EQ(p.FObjetos.size(), 1u);
    auto* r = static_cast<TDadosInicializacaoSintegraReg61MGR*>(p.FObjetos.front().FObjeto);
    r->SetCodTer(900);
    r->SetCNPJTer("98.765.432/0001-98");
    r->SetCodNat(5102000);
  });
  TDadosInicializacaoSintegraReg60MGR r60;
  EXPECT_TRUE(r60.Show(&wDono));
  EXPECT_EQ(r60.GetCodNat(), 5102000);
  EXPECT_EQ(r60.GetCodNatST(), 5405000);
  EXPECT_EQ(r60.GetCondPgto(), 1);
  // A form closed without confirming gives its values back with Retorno false.
  TDadosInicializacaoSintegraReg61MGR r61;
  EXPECT_FALSE(r61.Show(&wDono));
  EXPECT_EQ(r61.GetCodTer(), 900);
  EXPECT_EQ(r61.GetCNPJTer(), "98.765.432/0001-98");
  TPackagesUtil::RemoveTela("TfrDadosInicializacaoSintegraReg60");
  TPackagesUtil::RemoveTela("TfrDadosInicializacaoSintegraReg61");
  try {
    r60.Show(&wDono);
    ADD_FAILURE() << "sem a tela, Show não levantou";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("TfrDadosInicializacaoSintegraReg60"), std::string::npos) << e.what();
  }
}


// A reading whose totaliser has no nature given by the screen is not imported half: the run stops
// naming the totaliser and the line, and nothing stays staged.
TEST_F(ImportacaoSintegra, AReadingWhoseTotaliserHasNoNatureStopsTheRunAndStagesNothing) {
  FOpcoes60 = {5102000, 0, 0, 0};
  TLinha60M m;
  Importa({Reg10(cEmpresa), m.Texto(), Linha60A(m.Data, m.Serie, "1700", 10000), Linha60A(m.Data, m.Serie, "F", 15000),
           cReg90});
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_FALSE(FRevisao);
  EXPECT_NE(UltimoDialogo().find("No registro: 60 na linha : 4"), std::string::npos) << UltimoDialogo();
  EXPECT_NE(UltimoDialogo().find("natureza de operação das reduções Z não informada para o totalizador \"F\""),
            std::string::npos)
      << UltimoDialogo();
  for (const char* t : {"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_BASE_TCADMAQMRC_TEMP", "TMP_OKA_EMP_TREDZVARCFOP_TEMP"})
    if (Conta(std::string("select count(*) from rdb$relations where rdb$relation_name = '") + t + "'") > 0) {
      EXPECT_EQ(Conta(std::string("select count(*) from ") + t), 0) << t;
    }
}

// ---- Packets of exits ----------------------------------------------------------------------------

// What a confirmed run stores, every persistent table, leaving out the columns of the moment of the
// run (times, the day of the posting, of the registration, of the change).
std::map<std::string, std::vector<std::string>> RetratoSemMomento(TConexaoBanco& prConexao) {
  std::map<std::string, std::vector<std::string>> w;
  for (const auto& t : prConexao.ConsultaSQL(
           "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
           "RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0")) {
    const std::string wTabela = t[0].AsString();
    std::string wColunas;
    for (const auto& c : prConexao.ConsultaSQL(
             "SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
             "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '" + wTabela +
             "' AND F.RDB$FIELD_TYPE NOT IN (13, 35) AND F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION")) {
      const std::string n = c[0].AsString();
      if (n.find("HORA") != std::string::npos || n.find("DATALAN") != std::string::npos ||
          n.find("DATAINCLU") != std::string::npos || n.find("DATACAD") != std::string::npos ||
          n.find("DATAALT") != std::string::npos)
        continue;
      wColunas += (wColunas.empty() ? "" : ", ") + std::string("\"") + n + "\"";
    }
    if (wColunas.empty()) continue;
    std::vector<std::string> wLinhas;
    for (const auto& l : prConexao.ConsultaSQL("SELECT " + wColunas + " FROM " + wTabela)) {
      std::string r;
      for (const auto& v : l) r += (v.IsNull() ? std::string("null") : v.AsString()) + "|";
      wLinhas.push_back(r);
    }
    if (wLinhas.empty()) continue;
    std::sort(wLinhas.begin(), wLinhas.end());
    w[wTabela] = std::move(wLinhas);
  }
  return w;
}

std::string Diferencas(const std::map<std::string, std::vector<std::string>>& a,
                       const std::map<std::string, std::vector<std::string>>& b) {
  std::string w;
  std::set<std::string> t;
  for (const auto& [k, v] : a) t.insert(k);
  for (const auto& [k, v] : b) t.insert(k);
  for (const std::string& k : t) {
    const auto i = a.find(k), j = b.find(k);
    const std::vector<std::string> va = i == a.end() ? std::vector<std::string>() : i->second;
    const std::vector<std::string> vb = j == b.end() ? std::vector<std::string>() : j->second;
    if (va == vb) continue;
    w += k + ": " + std::to_string(va.size()) + " -> " + std::to_string(vb.size()) + "\n";
    for (size_t n = 0; n < std::max(va.size(), vb.size()) && n < 3; ++n)
      w += "  " + (n < va.size() ? va[n] : std::string("-")) + "\n  " + (n < vb.size() ? vb[n] : std::string("-")) + "\n";
  }
  return w;
}

// A file as notes come: an entry of a supplier with two CST and its IPI, a return of an exit with
// its substitution, exits of two CFOP to a customer new to the database (a product line with ST, a
// freight line), an exit to another state with IPI, a cancelled exit, and more exits after them.
std::vector<std::string> ArquivoNotasReais() {
  std::vector<std::string> l = {Reg10(cEmpresa)};
  std::vector<std::string> w51, w53, w54;
  TLinha50 e;  // entry 1102: 300.00, two products of CST 000 and 020, IPI 20.00
  e.Numero = 10;
  e.Total = 30000;
  e.Base = 28000;
  e.ICMS = 3360;
  e.Outras = 2000;
  l.push_back(e.Texto());
  TLinha51 ipi;
  ipi.Numero = 10;
  ipi.Total = 30000;
  ipi.IPI = 2000;
  w51.push_back(ipi.Texto());
  TLinha54 p1, p2;
  p1.Numero = p2.Numero = 10;
  p1.Valor = p1.BC = 18000;
  p1.Codigo = "P1";
  p2.Item = 2;
  p2.CST = "020";
  p2.Codigo = "P2";
  p2.Valor = 10000;
  p2.BC = 10000;
  p2.IPI = 2000;
  w54.push_back(p1.Texto());
  w54.push_back(p2.Texto());
  TLinha50 d;  // return 1202 with its substitution
  d.Numero = 11;
  d.CFOP = "1202";
  l.push_back(d.Texto());
  TLinha53 st;
  st.Numero = 11;
  st.CFOP = "1202";
  st.BaseST = 12000;
  st.Retido = 720;
  w53.push_back(st.Texto());
  for (int n = 20; n < 26; ++n) {
    TLinha50 s1, s2;  // exits 5102 and 5405 to a customer new to the database
    s1.CNPJ = s2.CNPJ = "55666777000343";
    s1.Numero = s2.Numero = n;
    s1.CFOP = "5102";
    s2.CFOP = "5405";
    s2.Base = s2.ICMS = s2.Aliq = 0;
    s2.Total = 5000;
    s2.Outras = 5000;
    if (n == 24) s1.Sit = s2.Sit = "S";
    l.push_back(s1.Texto());
    l.push_back(s2.Texto());
    TLinha54 a, b, f;
    a.CNPJ = b.CNPJ = f.CNPJ = s1.CNPJ;
    a.Numero = b.Numero = f.Numero = n;
    a.CFOP = "5102";
    a.Codigo = "P1";
    b.CFOP = "5405";
    b.CST = "060";
    b.Item = 2;
    b.Codigo = "P3";
    b.Valor = 5000;
    b.BC = 0;
    b.BCST = 6000;
    f.CFOP = "5405";
    f.Item = 991;
    f.Codigo = "";
    f.Valor = 0;
    f.Desc = 300;
    w54.push_back(a.Texto());
    w54.push_back(b.Texto());
    w54.push_back(f.Texto());
  }
  TLinha50 x;  // an exit to another state with its IPI
  x.CNPJ = "66777888000262";
  x.Numero = 30;
  x.CFOP = "6102";
  x.Total = 11000;
  x.Outras = 1000;
  l.push_back(x.Texto());
  TLinha51 xi;
  xi.CNPJ = x.CNPJ;
  xi.Numero = 30;
  xi.CFOP = "6102";
  xi.Total = 11000;
  xi.IPI = 1000;
  w51.push_back(xi.Texto());
  for (auto* v : {&w51, &w53, &w54}) l.insert(l.end(), v->begin(), v->end());
  l.push_back(cReg90);
  return l;
}

// The exits sent to their session a note at a time store what one packet at the end stores, by the
// screen's review, and the second run stores nothing more; the books and the documents' trees check.
TEST_F(ImportacaoSintegra, ExitsSentInPacketsStoreWhatOnePacketStores) {
  const std::vector<std::string> l = ArquivoNotasReais();
  FConfirma = true;
  const std::string wOriginal = FBanco.Arquivo();
  const std::string wCopia = (FPasta / "copia.fdb").string();
  FBanco.Conexao().Desconecta();
  std::filesystem::copy_file(wOriginal, wCopia, std::filesystem::copy_options::overwrite_existing);
  FBanco.Conexao().Conecta(wOriginal);
  std::map<int, std::map<std::string, std::vector<std::string>>> wRetrato;
  for (const int wPacote : {0, 1}) {
    SCOPED_TRACE("pacote " + std::to_string(wPacote));
    if (wPacote == 1) {
      FBanco.Conexao().Desconecta();
      FBanco.Conexao().Conecta(wCopia);
    }
    FAntesExecutar = [wPacote](TImportacaoSintegraMgr& m) { m.SetPacoteSaidas(wPacote); };
    Importa(l);
    ASSERT_TRUE(FRevisao) << UltimoDialogo();
    ASSERT_TRUE(FImp->GetSaidasNaSessao());
    // One packet at the end, or one a note (the first note sends nothing yet).
    EXPECT_EQ(FImp->GetPacotesSaidasEnviados(), wPacote == 0 ? 1 : 7);
    EXPECT_EQ(FImp->GetNotasLidas(), 9);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 12"), 7);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 12"), 13);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 12"), 12);  // the freight line is none
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 12"), 2);
    // The customer new to the database, once, named by its exits.
    EXPECT_EQ(Conta("select count(*) from TTERCEIRO where BDCGCTER = '55.666.777/0003-43'"), 1);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI s join TTERCEIRO t on t.BDCODTER = s.BDCODTER where "
                    "s.BDCODEMP = 12 and t.BDCGCTER = '55.666.777/0003-43'"),
              6);
    EXPECT_EQ(LinhasSessao(), 0);
    wRetrato[wPacote] = RetratoSemMomento(FBanco.Conexao());
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    // Again: every note is stored already.
    Importa(l);
    EXPECT_EQ(FImp->GetNotasJaGravadas(), 9);
    EXPECT_EQ(Diferencas(wRetrato[wPacote], RetratoSemMomento(FBanco.Conexao())), "");
  }
  EXPECT_EQ(Diferencas(wRetrato[0], wRetrato[1]), "");
  FBanco.Conexao().Desconecta();
  FBanco.Conexao().Conecta(wOriginal);
}

// A line that fails after packets of exits went to the session: the run leaves no row in any
// session table, the packets sent included.
TEST_F(ImportacaoSintegra, AFailureAfterPacketsWereSentLeavesNoRowInTheSession) {
  std::vector<std::string> l = {Reg10(cEmpresa)};
  for (int n = 20; n < 24; ++n) {
    TLinha50 s;
    s.CNPJ = "22333444000262";
    s.CFOP = "5102";
    s.Numero = n;
    l.push_back(s.Texto());
    if (n == 23) {
      // The last note's substitution, whose anticipation code does not convert.
      TLinha53 st;
      st.CNPJ = s.CNPJ;
      st.CFOP = "5102";
      st.Numero = n;
      st.Antecipacao = "X";
      l.push_back(st.Texto());
    }
    TLinha54 p;
    p.CNPJ = s.CNPJ;
    p.CFOP = "5102";
    p.Numero = n;
    l.push_back(p.Texto());
  }
  std::stable_partition(l.begin() + 1, l.end(), [](const std::string& x) { return x.rfind("50", 0) == 0; });
  l.push_back(cReg90);
  FAntesExecutar = [](TImportacaoSintegraMgr& m) { m.SetPacoteSaidas(1); };
  Importa(l);
  EXPECT_FALSE(FRevisao);
  EXPECT_TRUE(FImp->GetRecusado());
  EXPECT_EQ(FImp->GetPacotesSaidasEnviados(), 3);
  EXPECT_NE(UltimoDialogo().find("No registro: 53 na linha : 9"), std::string::npos) << UltimoDialogo();
  EXPECT_EQ(LinhasSessao(), 0);
  for (const char* t : {"TMP_OKA_EMP_TMOVSAIPAR_TEMP", "TMP_OKA_EMP_TMOVSAIVARALIQ_TEMP"})
    if (Conta(std::string("select count(*) from rdb$relations where rdb$relation_name = '") + t + "'") > 0) {
      EXPECT_EQ(Conta(std::string("select count(*) from ") + t), 0) << t;
    }
}

// The rows of the exit tables (every persistent column but those of the moment of the run) that
// belong to the exits numbered prNumeros, by table.
std::map<std::string, std::vector<std::string>> RetratoSaidas(TConexaoBanco& prConexao, const std::string& prNumeros) {
  std::map<std::string, std::vector<std::string>> w;
  for (const auto& [wTabela, wLinhas] : RetratoSemMomento(prConexao)) {
    if (wTabela.rfind("OKA_EMP_TMOVSAI", 0) != 0) continue;
    std::string wColunas;
    bool wChave = false;
    for (const auto& c : prConexao.ConsultaSQL(
             "SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
             "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '" + wTabela +
             "' AND F.RDB$FIELD_TYPE NOT IN (13, 35) AND F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION")) {
      const std::string n = c[0].AsString();
      if (n == "BDCHAVE") wChave = true;
      if (n.find("HORA") != std::string::npos || n.find("DATALAN") != std::string::npos ||
          n.find("DATAINCLU") != std::string::npos || n.find("DATACAD") != std::string::npos ||
          n.find("DATAALT") != std::string::npos)
        continue;
      wColunas += (wColunas.empty() ? "" : ", ") + std::string("X.\"") + n + "\"";
    }
    if (!wChave) continue;
    std::vector<std::string> v;
    for (const auto& l : prConexao.ConsultaSQL("SELECT " + wColunas + " FROM " + wTabela +
                                              " X WHERE EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI H WHERE H.BDCODEMP = "
                                              "X.BDCODEMP AND H.BDCHAVE = X.BDCHAVE AND H.BDNUMDOCINI IN (" + prNumeros + "))")) {
      std::string r;
      for (const auto& c : l) r += (c.IsNull() ? std::string("null") : c.AsString()) + "|";
      v.push_back(r);
    }
    std::sort(v.begin(), v.end());
    if (!v.empty()) w[wTabela] = std::move(v);
  }
  return w;
}

// Every note whose CFOP comes at two rates gets its own rows by rate, not only the last note of the
// file: two entries of different rates and a note of one rate after them that needs none, and exits
// of the same shape. The exits are stored alike by every road: sent to their session in packets of
// one note, in one packet, or in packets of one note from a file that also has a communication note
// (whose exits were held in memory until the review before); a second run stores nothing more.
TEST_F(ImportacaoSintegra, EveryNoteOfSeveralRatesGetsItsOwnRowsByRate) {
  auto wLinha = [](int prNum, const std::string& prCFOP, long long prBase, long long prAliq) {
    TLinha50 l;
    l.Numero = prNum;
    l.CFOP = prCFOP;
    if (prCFOP[0] == '5') l.CNPJ = "22333444000262";
    l.Total = l.Base = prBase;
    l.Aliq = prAliq;
    l.ICMS = prBase * prAliq / 10000;
    return l.Texto();
  };
  const std::vector<std::string> l = {Reg10(cEmpresa),
                                      wLinha(30, "1102", 10000, 1200), wLinha(30, "1102", 5000, 1800),
                                      wLinha(31, "1102", 20000, 700), wLinha(31, "1102", 10000, 1200),
                                      wLinha(32, "1102", 8000, 1200),
                                      wLinha(60, "5102", 30000, 1800), wLinha(60, "5102", 10000, 400),
                                      wLinha(61, "5102", 40000, 1700), wLinha(61, "5102", 20000, 1200),
                                      wLinha(62, "5102", 9000, 1800),
                                      cReg90};
  // The same file with a communication note (its exits go to the session as well).
  std::vector<std::string> wComComunicacao = l;
  wComComunicacao.insert(wComComunicacao.end() - 1, TLinha76().Texto());
  auto wPorAliquota = [&](const std::string& prMov) {
    return Linhas(FBanco, "select h.BDNUMDOCINI, v.BDORDEM, cast(v.BDALIQICMS * 100 as bigint), cast(v.BDBASEICMS * 100 as bigint), "
                          "cast(v.BDVLRICMS * 100 as bigint) from OKA_EMP_TMOV" + prMov + "VARALIQ v join OKA_EMP_TMOV" + prMov +
                          " h on h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = v.BDCHAVE where v.BDCODEMP = 12 and "
                          "h.BDNUMDOCINI < 700 order by 1, 3");
  };
  auto wItens = [&](const std::string& prMov, const std::string& prItens) {
    return Linhas(FBanco, "select h.BDNUMDOCINI, cast(i.BDALIQICMS * 100 as bigint), cast(i.BDBASEICMS * 100 as bigint), "
                          "cast(i.BDVLRICMS * 100 as bigint) from OKA_EMP_TMOV" + prMov + prItens + " i join OKA_EMP_TMOV" + prMov +
                          " h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = 12 and "
                          "h.BDNUMDOCINI < 700 order by 1");
  };
  FConfirma = true;
  const std::string wOriginal = FBanco.Arquivo();
  FBanco.Conexao().Desconecta();
  std::vector<std::string> wCopias;
  for (const char* c : {"copia1.fdb", "copia2.fdb"}) {
    wCopias.push_back((FPasta / c).string());
    std::filesystem::copy_file(wOriginal, wCopias.back(), std::filesystem::copy_options::overwrite_existing);
  }
  FBanco.Conexao().Conecta(wOriginal);
  struct TCaminho {
    const char* Nome;
    int Pacote;
    bool ComComunicacao;
  };
  const TCaminho wCaminhos[] = {
      {"pacotes de uma nota", 1, false}, {"um pacote", 0, false}, {"com comunicação", 1, true}};
  std::map<std::string, std::map<std::string, std::vector<std::string>>> wRetratos;
  for (size_t c = 0; c < std::size(wCaminhos); ++c) {
    const TCaminho& k = wCaminhos[c];
    SCOPED_TRACE(k.Nome);
    if (c > 0) {
      FBanco.Conexao().Desconecta();
      FBanco.Conexao().Conecta(wCopias[c - 1]);
    }
    FAntesExecutar = [k](TImportacaoSintegraMgr& m) { m.SetPacoteSaidas(k.Pacote); };
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      Importa(k.ComComunicacao ? wComComunicacao : l, false);
      if (wVez == 0) {
        ASSERT_TRUE(FRevisao) << UltimoDialogo();
        EXPECT_TRUE(FImp->GetSaidasNaSessao());
      }
      EXPECT_EQ(wPorAliquota("ENT"), (std::vector<std::string>{"30 1 1200 10000 1200", "30 1 1800 5000 900",
                                                               "31 1 700 20000 1400", "31 1 1200 10000 1200"}));
      // A line of several rates carries none itself; a line of one rate keeps it.
      EXPECT_EQ(wItens("ENT", "ITENS"), (std::vector<std::string>{"30 0 15000 2100", "31 0 30000 2600", "32 1200 8000 960"}));
      EXPECT_EQ(wPorAliquota("SAI"), (std::vector<std::string>{"60 1 400 10000 400", "60 1 1800 30000 5400",
                                                               "61 1 1200 20000 2400", "61 1 1700 40000 6800"}));
      EXPECT_EQ(wItens("SAI", "ITENS"), (std::vector<std::string>{"60 0 40000 5800", "61 0 60000 9200", "62 1800 9000 1620"}));
      EXPECT_EQ(LinhasSessao(), 0);
      EXPECT_EQ(Conta("select count(*) from TMP_OKA_EMP_TMOVSAIVARALIQ_TEMP"), 0);
      EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
      const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
      if (wVez == 0)
        wRetratos[k.Nome] = RetratoSaidas(FBanco.Conexao(), "60, 61, 62");
      else
        EXPECT_EQ(Diferencas(wRetratos[k.Nome], RetratoSaidas(FBanco.Conexao(), "60, 61, 62")), "");
    }
  }
  // Every column of the exits, their items and their rows by rate, alike by every road.
  EXPECT_EQ(Diferencas(wRetratos["com comunicação"], wRetratos["pacotes de uma nota"]), "");
  EXPECT_EQ(Diferencas(wRetratos["com comunicação"], wRetratos["um pacote"]), "");
  EXPECT_TRUE(wRetratos["com comunicação"].count("OKA_EMP_TMOVSAIVARALIQ"));
  FBanco.Conexao().Desconecta();
  FBanco.Conexao().Conecta(wOriginal);
}

// Two notes whose register 50 lines come interleaved (each CFOP at two rates, an entry pair and an
// exit pair) are stored as the same notes written in order: every row of the database alike, the
// rows by rate of the earlier lines included, by exits held in one packet and in packets of one
// note; a second run stores nothing more.
TEST_F(ImportacaoSintegra, InterleavedNotesOfSeveralRatesAreStoredAsTheSameNotesInOrder) {
  auto wLinha = [](int prNum, const std::string& prCFOP, long long prBase, long long prAliq) {
    TLinha50 l;
    l.Numero = prNum;
    l.CFOP = prCFOP;
    if (prCFOP[0] == '5') l.CNPJ = "22333444000262";
    l.Total = l.Base = prBase;
    l.Aliq = prAliq;
    l.ICMS = prBase * prAliq / 10000;
    return l.Texto();
  };
  const std::string a1 = wLinha(40, "1102", 10000, 1200), a2 = wLinha(40, "1102", 5000, 1800);
  const std::string b1 = wLinha(41, "1102", 20000, 700), b2 = wLinha(41, "1102", 10000, 1200);
  const std::string c1 = wLinha(70, "5102", 30000, 1800), c2 = wLinha(70, "5102", 10000, 400);
  const std::string d1 = wLinha(71, "5102", 40000, 1700), d2 = wLinha(71, "5102", 20000, 1200);
  const std::vector<std::string> wEmOrdem = {Reg10(cEmpresa), a1, a2, b1, b2, c1, c2, d1, d2, cReg90};
  const std::vector<std::string> wIntercaladas = {Reg10(cEmpresa), a1, b1, a2, b2, c1, d1, c2, d2, cReg90};
  FConfirma = true;
  const std::string wOriginal = FBanco.Arquivo();
  struct TCaminho {
    const char* Nome;
    int Pacote;
    bool Intercaladas;
  };
  const TCaminho wCaminhos[] = {{"em ordem, um pacote", 0, false},
                                {"intercaladas, um pacote", 0, true},
                                {"em ordem, pacotes de uma nota", 1, false},
                                {"intercaladas, pacotes de uma nota", 1, true}};
  FBanco.Conexao().Desconecta();
  std::vector<std::string> wBancos;
  for (size_t c = 0; c < std::size(wCaminhos); ++c) {
    wBancos.push_back((FPasta / ("intercaladas" + std::to_string(c) + ".fdb")).string());
    std::filesystem::copy_file(wOriginal, wBancos.back(), std::filesystem::copy_options::overwrite_existing);
  }
  std::map<std::string, std::map<std::string, std::vector<std::string>>> wRetratos;
  for (size_t c = 0; c < std::size(wCaminhos); ++c) {
    const TCaminho& k = wCaminhos[c];
    SCOPED_TRACE(k.Nome);
    FBanco.Conexao().Desconecta();
    FBanco.Conexao().Conecta(wBancos[c]);
    FAntesExecutar = [k](TImportacaoSintegraMgr& m) { m.SetPacoteSaidas(k.Pacote); };
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      Importa(k.Intercaladas ? wIntercaladas : wEmOrdem, false);
      if (wVez == 0) {
        ASSERT_TRUE(FRevisao) << UltimoDialogo();
      }
      for (const char* m : {"ENT", "SAI"})
        EXPECT_EQ(Linhas(FBanco, std::string("select h.BDNUMDOCINI, cast(v.BDALIQICMS * 100 as bigint), "
                                             "cast(v.BDBASEICMS * 100 as bigint), cast(v.BDVLRICMS * 100 as bigint) from "
                                             "OKA_EMP_TMOV") + m + "VARALIQ v join OKA_EMP_TMOV" + m +
                                     " h on h.BDCODEMP = v.BDCODEMP and h.BDCHAVE = v.BDCHAVE where v.BDCODEMP = 12 "
                                     "order by 1, 2"),
                  std::string(m) == "ENT"
                      ? (std::vector<std::string>{"40 1200 10000 1200", "40 1800 5000 900", "41 700 20000 1400",
                                                  "41 1200 10000 1200"})
                      : (std::vector<std::string>{"70 400 10000 400", "70 1800 30000 5400", "71 1200 20000 2400",
                                                  "71 1700 40000 6800"}))
            << m;
      EXPECT_EQ(LinhasSessao(), 0);
      EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
      const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
      if (wVez == 0) {
        wRetratos[k.Nome] = RetratoSemMomento(FBanco.Conexao());
      } else {
        EXPECT_EQ(Diferencas(wRetratos[k.Nome], RetratoSemMomento(FBanco.Conexao())), "");
      }
    }
  }
  // Every row of every table, alike whatever the order of the lines.
  EXPECT_EQ(Diferencas(wRetratos["em ordem, um pacote"], wRetratos["intercaladas, um pacote"]), "");
  EXPECT_EQ(Diferencas(wRetratos["em ordem, pacotes de uma nota"], wRetratos["intercaladas, pacotes de uma nota"]), "");
  EXPECT_EQ(Diferencas(wRetratos["em ordem, um pacote"], wRetratos["em ordem, pacotes de uma nota"]), "");
  FBanco.Conexao().Desconecta();
  FBanco.Conexao().Conecta(wOriginal);
}

// The product lines of notes whose register 50 lines come interleaved (each CFOP at two rates, an
// entry pair and an exit pair, three product lines an item) take the orders 1, 2 and 3 of their
// item once each, and every row of the database is the same as when the notes come in order; a
// second run stores nothing more.
TEST_F(ImportacaoSintegra, ProductLinesOfInterleavedNotesTakeTheOrdersOfTheirItemOnce) {
  auto wCNPJ = [](int prNum) { return prNum >= 70 ? std::string("22333444000262") : std::string(cFornecedor); };
  auto wCFOP = [](int prNum) { return std::string(prNum >= 70 ? "5102" : "1102"); };
  auto wLinha = [&](int prNum, long long prBase, long long prAliq) {
    TLinha50 l;
    l.Numero = prNum;
    l.CFOP = wCFOP(prNum);
    l.CNPJ = wCNPJ(prNum);
    l.Total = l.Base = prBase;
    l.Aliq = prAliq;
    l.ICMS = prBase * prAliq / 10000;
    return l.Texto();
  };
  const int cNotas[] = {40, 41, 70, 71};
  std::vector<std::string> w54;
  for (int n : cNotas)
    for (int k = 1; k <= 3; ++k) {
      TLinha54 p;
      p.Numero = n;
      p.CFOP = wCFOP(n);
      p.CNPJ = wCNPJ(n);
      p.Item = k;
      p.Codigo = std::to_string(120 + k);
      p.Valor = p.BC = 5000 * k;
      w54.push_back(p.Texto());
    }
  const std::string a1 = wLinha(40, 10000, 1200), a2 = wLinha(40, 20000, 1800);
  const std::string b1 = wLinha(41, 20000, 700), b2 = wLinha(41, 10000, 1200);
  const std::string c1 = wLinha(70, 20000, 1800), c2 = wLinha(70, 10000, 400);
  const std::string d1 = wLinha(71, 10000, 1700), d2 = wLinha(71, 20000, 1200);
  auto wArquivo = [&](const std::vector<std::string>& prNotas) {
    std::vector<std::string> w{Reg10(cEmpresa)};
    w.insert(w.end(), prNotas.begin(), prNotas.end());
    w.insert(w.end(), w54.begin(), w54.end());
    w.push_back(cReg90);
    return w;
  };
  std::vector<std::string> wOrdens;
  for (int n : cNotas)
    for (int k = 1; k <= 3; ++k) wOrdens.push_back(std::to_string(n) + " " + std::to_string(k) + " " + std::to_string(5000 * k));
  FConfirma = true;
  const std::string wOriginal = FBanco.Arquivo();
  FBanco.Conexao().Desconecta();
  std::map<std::string, std::map<std::string, std::vector<std::string>>> wRetratos;
  for (const bool wIntercaladas : {false, true}) {
    SCOPED_TRACE(wIntercaladas ? "intercaladas" : "em ordem");
    const std::string wBanco = (FPasta / (std::string(wIntercaladas ? "intercaladas" : "em-ordem") + ".fdb")).string();
    std::filesystem::copy_file(wOriginal, wBanco, std::filesystem::copy_options::overwrite_existing);
    FBanco.Conexao().Conecta(wBanco);
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      Importa(wArquivo(wIntercaladas ? std::vector<std::string>{a1, b1, a2, b2, c1, d1, c2, d2}
                                     : std::vector<std::string>{a1, a2, b1, b2, c1, c2, d1, d2}));
      if (wVez == 0) {
        ASSERT_TRUE(FRevisao) << UltimoDialogo();
      }
      std::vector<std::string> wLidas;
      for (const char* m : {"ENT", "SAI"})
        for (const std::string& l : Linhas(FBanco, std::string("select h.BDNUMDOCINI, p.BDORDEMPRO, cast(p.BDVLRITEM * 100 as "
                                                               "bigint) from OKA_EMP_TMOVPRO") +
                                                       m + " p join OKA_EMP_TMOV" + m +
                                                       " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where "
                                                       "p.BDCODEMP = 12 order by 1, 2"))
          wLidas.push_back(l);
      EXPECT_EQ(wLidas, wOrdens);
      EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
      const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
      if (wVez == 0) {
        wRetratos[wIntercaladas ? "intercaladas" : "em ordem"] = RetratoSemMomento(FBanco.Conexao());
      } else {
        EXPECT_EQ(Diferencas(wRetratos[wIntercaladas ? "intercaladas" : "em ordem"], RetratoSemMomento(FBanco.Conexao())), "");
      }
    }
    FBanco.Conexao().Desconecta();
  }
  EXPECT_EQ(Diferencas(wRetratos["em ordem"], wRetratos["intercaladas"]), "");
  FBanco.Conexao().Conecta(wOriginal);
}

// The product lines of a note are found wherever the file puts them in its register 54 run: in the
// notes' order, the other way round, mixed with another note's. An expense line completes the
// product line just before it when that is of its own note and CFOP, and is no line of its own;
// after another note's line it sets nothing. A run that keeps no rows for the check stores the same
// lines.
TEST_F(ImportacaoSintegra, ProductLinesAreFoundPerNoteWhateverTheirOrderInTheFile) {
  FConfirma = true;
  struct TCaso {
    const char* Nome;
    std::vector<int> Ordem;  // of the lines below: 0 and 1 note A, 2 A's freight, 3 note B, 4 note C (an exit)
    long long FreteA2;
  };
  const std::vector<TCaso> wCasos = {{"na ordem das notas", {0, 1, 2, 3, 4}, 1500},
                                     {"ao contrário", {4, 3, 0, 1, 2}, 1500},
                                     {"misturadas", {0, 3, 1, 2, 4}, 1500},
                                     {"frete depois de outra nota", {0, 1, 3, 2, 4}, 0}};
  int wBase = 100;
  std::vector<std::string> wAntes;
  for (const TCaso& c : wCasos)
    for (const bool wGuarda : {true, false}) {
      SCOPED_TRACE(std::string(c.Nome) + (wGuarda ? "" : ", sem guardar as linhas"));
      wBase += 10;
      TLinha50 a, b, s;
      a.Numero = wBase;
      a.Total = 31500;
      b.Numero = wBase + 1;
      b.Total = 30000;
      b.CFOP = "1403";
      s.Numero = wBase + 2;
      s.CFOP = "5102";
      s.CNPJ = "22333444000262";
      s.Total = 40000;
      TLinha53 st;
      st.Numero = b.Numero;
      st.CFOP = "1403";
      st.BaseST = 10000;
      st.Retido = 1800;
      TLinha54 a1, a2, frete, b1, s1;
      a1.Numero = a2.Numero = frete.Numero = a.Numero;
      a2.Item = 2;
      a2.Codigo = "124";
      a2.Valor = 20000;
      frete.Item = 991;
      frete.Desc = 1500;
      b1.Numero = b.Numero;
      b1.CFOP = "1403";
      b1.Valor = 30000;
      b1.BCST = 10000;
      s1.Numero = s.Numero;
      s1.CFOP = "5102";
      s1.CNPJ = s.CNPJ;
      s1.Valor = 40000;
      const std::vector<std::string> w54 = {a1.Texto(), a2.Texto(), frete.Texto(), b1.Texto(), s1.Texto()};
      std::vector<std::string> l = {Reg10(cEmpresa), a.Texto(), b.Texto(), st.Texto(), s.Texto()};
      for (int i : c.Ordem) l.push_back(w54[static_cast<size_t>(i)]);
      l.push_back(cReg90);
      FAntesExecutar = [wGuarda](TImportacaoSintegraMgr& m) { m.SetGuardaProdutos(wGuarda); };
      Importa(l);
      ASSERT_TRUE(FRevisao) << UltimoDialogo();
      EXPECT_EQ(FImp->GetProdutosAux().size(), wGuarda ? 4u : 0u);
      // Each note's lines under its own item, by the note's number from the run's first.
      const auto wLinhas = [&](const char* prProdutos, const char* prNotas) {
        return Linhas(FBanco, std::string("select cast(n.BDNUMDOCINI as integer) - ") + std::to_string(wBase) +
                                  ", p.BDCODPROD, cast(p.BDVLRITEM * 100 as bigint), cast(p.BDVLRFRETE * 100 as bigint), "
                                  "cast(p.BDVLRST * 100 as bigint) from " + prProdutos + " p join " + prNotas +
                                  " n on n.BDCODEMP = p.BDCODEMP and n.BDCHAVE = p.BDCHAVE where "
                                  "p.BDCODEMP = 12 and cast(n.BDNUMDOCINI as integer) between " + std::to_string(wBase) + " and " +
                                  std::to_string(wBase + 2) + " order by 1, p.BDORDEMPRO");
      };
      std::vector<std::string> w = wLinhas("OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENT");
      for (const std::string& x : wLinhas("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAI")) w.push_back(x);
      EXPECT_EQ(w, (std::vector<std::string>{"0 123 10000 0 0", "0 124 20000 " + std::to_string(c.FreteA2) + " 0",
                                             "1 123 30000 0 1800", "2 123 40000 0 0"}));
      if (!wGuarda) EXPECT_EQ(w, wAntes);
      wAntes = w;
      EXPECT_EQ(LinhasSessao(), 0);
      EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
      const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    }
}

}  // namespace ImportacaoSintegraTest_
}  // namespace escrita
