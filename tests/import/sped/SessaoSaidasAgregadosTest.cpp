// The staged rows of exits that hang on their item and product lines, in a SPED file confirmed by
// the review without a screen: the electricity and communication notes' complements of their
// product lines (C510, D510) and the E115 values their item lines generate (a company of Rio Grande
// do Sul with an action of its plan for the items' nature), with the link of each value to its
// line. In one session a note the review holds back and two it stores: the stored ones have every
// row under their final keys, the held one keeps its rows staged and, mended and imported again,
// is stored whole; nothing else stays staged. For two companies; ledger and orphan checks after
// each run.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BilhetesSaidasTeste.h"
#include "ExecucaoSpedTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/NotasEnergiaTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace SessaoSaidasAgregadosTest_ {

// The SPED review as the host confirms it, holding back the staged exit of number FRetido (marked
// inconsistent after the module's check). 0 holds none.
class TRevisaoUtilidadesRetidas : public TUtilImportacao_Sped_Treeview {
  KVT_CLASS(TRevisaoUtilidadesRetidas, TUtilImportacao_Sped_Treeview)

public:
  using TUtilImportacao_Sped_Treeview::TUtilImportacao_Sped_Treeview;
  static inline int FRetido = 0;

protected:
  void GetAposInconsistencia() override {
    TUtilImportacao_Sped_Treeview::GetAposInconsistencia();
    for (TDAOFactory* d : GetListaDAO()) {
      if (!d || !d->GetHugeFileForTpIntegracao() || !d->ClassNameIs("TLancamentoSaidaMGR")) continue;
      d->Conexao().ExecSQL("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDINCONSISTENTE = 1 WHERE BDSESSAO = " +
                           std::to_string(d->GetSessaoImp()) + " AND BDNUMDOCINI = " + std::to_string(FRetido));
    }
  }
};

// A register line from its fields by number (field 1 the register code).
std::string RegistroAG(const std::string& prCodigo, int prCampos, const std::map<int, std::string>& prValores) {
  std::vector<std::string> f(static_cast<size_t>(prCampos) + 1);
  f[1] = prCodigo;
  for (const auto& [i, v] : prValores) f[static_cast<size_t>(i)] = v;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

// An item of a utility note (C510 or D510) of product prItem, class 101, value prValor, CFOP prCFOP.
std::string ItemAG(const char* prReg, const char* prItem, const std::string& prValor, const char* prCFOP) {
  const bool c510 = std::string(prReg) == "C510";
  return RegistroAG(prReg, c510 ? 21 : 20,
                    {{2, "1"}, {3, prItem}, {4, "101"}, {5, "1"}, {6, "UN"}, {7, prValor}, {8, "0"}, {9, "000"},
                     {10, prCFOP}, {11, prValor}, {12, "18,00"}, {13, "0"}, {c510 ? 17 : 16, "9"}});
}

std::string AnaliticoAG(const char* prReg, const char* prCFOP, const std::string& prValor) {
  return RegistroAG(prReg, 11, {{2, "000"}, {3, prCFOP}, {4, "18,00"}, {5, prValor}, {6, prValor}, {7, "0"},
                                {8, "0"}, {9, "0"}, {10, "0"}});
}

// A file of March 2024 of the company of prCNPJ: electricity exits (C500 with one C510 item of
// CFOP 5253 and its C590) of the numbers and values prEnergia, and communication exits (D500 with
// one D510 item of CFOP 5303 and its D590) of prComunicacao. No access keys: each run stores anew
// what it does not hold back.
std::vector<std::string> ArquivoAG(const std::string& prCNPJ, const std::vector<std::pair<int, std::string>>& prEnergia,
                                   const std::vector<std::pair<int, std::string>>& prComunicacao) {
  std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|",
                                "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                "|0190|UN|UNIDADE|",
                                "|0200|E1|ENERGIA|||UN|00|27160000||||",
                                "|0200|T1|TELEFONIA|||UN|00|00000000||||",
                                "|0990|7|",
                                "|C001|0|"};
  size_t c = w.size();
  for (const auto& [n, v] : prEnergia) {
    w.push_back(RegistroAG("C500", 27, {{2, "1"}, {3, "0"}, {4, "F1"}, {5, "06"}, {6, "00"}, {7, "1"}, {9, "2"},
                                        {10, std::to_string(n)}, {11, "10032024"}, {12, "10032024"}, {13, v},
                                        {15, v}, {19, v}, {26, "2"}, {27, "03"}}));
    w.push_back(ItemAG("C510", "E1", v, "5253"));
    w.push_back(AnaliticoAG("C590", "5253", v));
  }
  w.push_back("|C990|" + std::to_string(w.size() - c + 2) + "|");
  w.push_back("|D001|0|");
  c = w.size();
  for (const auto& [n, v] : prComunicacao) {
    w.push_back(RegistroAG("D500", 24, {{2, "1"}, {3, "0"}, {4, "F1"}, {5, "22"}, {6, "00"}, {7, "1"},
                                        {9, std::to_string(n)}, {10, "12032024"}, {11, "12032024"}, {12, v},
                                        {14, v}, {24, "1"}}));
    w.push_back(ItemAG("D510", "T1", v, "5303"));
    w.push_back(AnaliticoAG("D590", "5303", v));
  }
  w.push_back("|D990|" + std::to_string(w.size() - c + 2) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class SessaoSaidasAgregados : public teste::TExecucaoSpedTeste {
protected:
  SessaoSaidasAgregados() : TExecucaoSpedTeste("sped-agregados-saidas") {}

  void SetUp() override {
    RegisterComponentClass<TRevisaoUtilidadesRetidas>();
    TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped,
                                ManipuladorConfirmacaoSemTela("TRevisaoUtilidadesRetidas", &FRetidas));
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Consumidor padrão', "
        "'22.333.444/0001-90', 'ISENTO', 3550308)");
    teste::NaturezasSpedTeste(Con(), {5253000, 5303000});
    for (const auto& [wModelo, wEspecie] : std::vector<std::pair<int, const char*>>{{6, "NFEE"}, {22, "NFST"}})
      SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (" + std::to_string(wModelo) +
          ", '" + wEspecie + "')");
    SQL("INSERT INTO OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL) VALUES (101, 'Residencial')");
    // Both companies keep product lines of exits, are of Rio Grande do Sul and follow E115 plan 5,
    // whose action gives a value for every item line of nature 5253000.
    SQL("INSERT INTO OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) VALUES (5, 'Plano', "
        "'FALSE', 0)");
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) VALUES (1002, 5, "
        "'RS000002', 'Contábil')");
    SQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) VALUES "
        "(5, 1, 1002, 23, 5253000, 'energia')");
    // Two more actions for the same nature: one of the IPI field (the lines have none: no value),
    // one whose text is longer than a description holds.
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) VALUES (1001, 1, "
        "'RS000001', 'IPI')");
    SQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) VALUES "
        "(5, 2, 1001, 23, 5253000, 'ipi')");
    SQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) VALUES "
        "(5, 3, 1002, 23, 5253000, '" + std::string(300, 'x') + "')");
    for (int e : {1, 4}) {
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'FALSE', 'TRUE')");
      SQL("UPDATE TEMPRESAS SET BDCODUF = 23, BDCODPLAE115 = 5 WHERE BDCODEMP = " + std::to_string(e));
    }
  }
  void TearDown() override {
    TRevisaoUtilidadesRetidas::FRetido = 0;
    FRevisao.Registra();
    TClassRegistry::UnRegisterClass(TRevisaoUtilidadesRetidas::StaticClassName());
  }

  // An attended run of March 2024 with every option on, participant 46 for model documents; the
  // review above confirms without a screen, holding back exit prRetido.
  void Importa(int prEmp, const std::vector<std::string>& prLinhas, int prRetido) {
    TRevisaoUtilidadesRetidas::FRetido = prRetido;
    FRetidas.clear();
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmp, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        Grava(prLinhas), FCaixas);
    auto* wTer = Controle<TEdit_Codigo_Search_KVT>();
    wTer->SetValor(46);
    w->SetEditCodTerMod2(wTer);
    teste::ExecutaSpedAssistida(*w);
  }

  // Company prEmp's stored exits, each with its rows under its key: item lines (nature, value),
  // product lines, C510 and D510 complements (class, revenue indicator), and the E115 values its
  // item lines are linked to (value, reference, type, field, description as a save on the screen
  // writes it).
  std::vector<std::string> Guardadas(int prEmp) {
    const std::string E = std::to_string(prEmp);
    auto wDe = [&](const std::string& prSQL) {
      std::string w;
      for (const std::string& l : Linhas(prSQL)) w += (w.empty() ? "" : ",") + l;
      return w;
    };
    std::vector<std::string> r;
    for (const auto& h : Con().ConsultaSQL("SELECT BDCHAVE, CAST(BDNUMDOCINI AS INTEGER) FROM OKA_EMP_TMOVSAI WHERE "
                                           "BDCODEMP = " + E + " ORDER BY 2, 1")) {
      const std::string W = " WHERE T.BDCODEMP = " + E + " AND T.BDCHAVE = " + h[0].AsString() + " ORDER BY 1";
      r.push_back(
          h[1].AsString() + " itens " +
          wDe("SELECT T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAIITENS T" + W) + " produtos " +
          wDe("SELECT T.BDORDEM, T.BDORDEMPRO FROM OKA_EMP_TMOVPROSAI T" + W) + " C510 " +
          wDe("SELECT T.BDCODCLAENETEL, T.BDINDREC FROM OKA_EMP_TENEGAS T" + W) + " D510 " +
          wDe("SELECT T.BDCODCLAENETEL, T.BDINDREC FROM OKA_EMP_TENETELE T" + W) + " E115 " +
          wDe("SELECT CAST(A.BDVLRINFADI AS NUMERIC(18,2)), A.BDREFERENCIA, A.BDCODTIPO, A.BDORDEM52, "
              "A.BDDESCINFADI FROM TOL_OKA_EMP_TMOVSAIE115 T JOIN OKA_EMP_TAJUICMSE115 A ON (A.BDCODEMP = "
              "T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115)" + W + ", 5"));
    }
    return r;
  }

  // The company's E115 values with no link to a stored line, and its links with no value.
  std::vector<std::string> E115Soltos(int prEmp) {
    const std::string E = std::to_string(prEmp);
    return Linhas("SELECT 'valor', CAST(A.BDVLRINFADI AS NUMERIC(18,2)) FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = " +
                  E + " AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVSAIE115 T JOIN OKA_EMP_TMOVSAIITENS I ON "
                  "(I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND I.BDORDEM = T.BDORDEM) WHERE T.BDCODEMP = "
                  "A.BDCODEMP AND T.BDORDEME115 = A.BDORDEME115) UNION ALL SELECT 'vínculo', T.BDORDEME115 FROM "
                  "TOL_OKA_EMP_TMOVSAIE115 T WHERE T.BDCODEMP = " + E + " AND NOT EXISTS (SELECT 1 FROM "
                  "OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115)");
  }

  // What company prEmp has left staged: the exits' registry tables (rows by exit number or "sem
  // saída") and the staged E115 values by the number of the exit they name.
  std::vector<std::string> Restos(int prEmp) {
    std::vector<std::string> r = teste::RestosSessaoSaidasTeste(Con(), prEmp);
    for (const std::string& l :
         Linhas("SELECT COALESCE(CAST(H.BDNUMDOCINI AS VARCHAR(20)), 'sem saída'), COUNT(*) FROM "
                "TMP_OKA_EMP_TAJUICMSE115_TEMP X LEFT JOIN TMP_OKA_EMP_TMOVSAI_TEMP H ON (H.BDCODEMP = X.BDCODEMP AND "
                "H.BDCHAVE = X.BDCHAVESAI) WHERE X.BDCODEMP = " + std::to_string(prEmp) + " GROUP BY 1 ORDER BY 1"))
      r.push_back("TMP_OKA_EMP_TAJUICMSE115_TEMP " + l);
    return r;
  }
};

// The NF-e facade's unattended run (as "escrita importar nfe" runs it) of electricity notes of the
// companies 1 and 2, both of Rio Grande do Sul under E115 plan 5, which gives every line of nature
// 6253000 (a sale to São Paulo) its value.
class SessaoSaidasAgregadosNFe : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/agregadosnfeXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) VALUES (5, 'Plano', "
        "'FALSE', 0)");
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) VALUES (1002, 5, "
        "'RS000002', 'Contábil')");
    SQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) VALUES "
        "(5, 1, 1002, 23, 6253000, 'energia')");
    for (const auto& [e, c] : {std::pair{1, "11222333000181"}, std::pair{2, "44555666000262"}}) {
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODPLAE115) VALUES (" +
          std::to_string(e) + ", 'Empresa', '" + c + "', 3550308, 23, 5)");
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
    }
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (66, '66')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (66, 'NF')");
    // PIS and COFINS CST 01 are the shipped tables' rows of key 1.
    teste::NaturezasSpedTeste(FBanco.Conexao(), {6253000});
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  void Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
  }

  // The company's exits: number, then per item line its order, nature and linked E115 value
  // (value, reference, description); then the company's values without a stored line.
  std::vector<std::string> Guardadas(int prEmp) {
    const std::string E = std::to_string(prEmp);
    std::vector<std::string> r = teste::LinhasSpedTeste(
        FBanco.Conexao(),
        "SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDORDEM, I.BDCODNAT, CAST(A.BDVLRINFADI AS NUMERIC(18,2)), "
        "A.BDREFERENCIA, A.BDDESCINFADI FROM OKA_EMP_TMOVSAI H JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = H.BDCODEMP "
        "AND I.BDCHAVE = H.BDCHAVE) LEFT JOIN TOL_OKA_EMP_TMOVSAIE115 T ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = "
        "I.BDCHAVE AND T.BDORDEM = I.BDORDEM) LEFT JOIN OKA_EMP_TAJUICMSE115 A ON (A.BDCODEMP = T.BDCODEMP AND "
        "A.BDORDEME115 = T.BDORDEME115) WHERE H.BDCODEMP = " + E + " ORDER BY 1, 2, 4");
    for (const std::string& l : teste::LinhasSpedTeste(
             FBanco.Conexao(), "SELECT 'solto', CAST(A.BDVLRINFADI AS NUMERIC(18,2)) FROM OKA_EMP_TAJUICMSE115 A WHERE "
                               "A.BDCODEMP = " + E + " AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVSAIE115 T JOIN "
                               "OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND "
                               "I.BDORDEM = T.BDORDEM) WHERE T.BDCODEMP = A.BDCODEMP AND T.BDORDEME115 = A.BDORDEME115)"))
      r.push_back(l);
    return r;
  }
  int Encenados() {
    return FBanco.Conexao()
        .ValorSQL("SELECT (SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP) + (SELECT COUNT(*) FROM "
                  "TMP_OKA_EMP_TAJUICMSE115_TEMP) + (SELECT COUNT(*) FROM TMP_OKA_EMP_TENEGAS_TEMP) FROM RDB$DATABASE")
        .AsInteger();
  }
};

}  // namespace SessaoSaidasAgregadosTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::SessaoSaidasAgregadosTest_;

// Electricity exits 510 and 511 (511 held back) and communication exit 910: 510 is stored with its
// item line, product line, C510 complement and the E115 values of its line (202403, generated type
// 100, one per action of the nature that gives a value above 0) linked to it; 910 with its line and D510 complement (no action for its nature); 511 keeps
// its staged exit and rows. Imported again mended (511 alone), 511 is stored whole, nothing is
// left staged. The same for company 4, whose books company 1's runs leave alone.
TEST_F(SessaoSaidasAgregados, StoredExitsTakeTheirLineRowsAndAHeldOneKeepsThemUntilStoredWhole) {
  auto wNota = [](int n, const char* v) {
    const std::string V = v;
    // Two values per line: the first action's, and the long one's cut at 255 characters (20 of
    // them "5253, documento NNN "); none of the IPI action.
    const std::string N = std::to_string(n), D = "|202403|100|1002|5253, documento " + N + " ";
    return N + " itens 5253000|" + V + " produtos 1|1 C510 101|9 D510  E115 " + V + D + "energia," + V + D +
           std::string(235, 'x');
  };
  const std::vector<std::string> wAntes = {wNota(510, "90"), "910 itens 5303000|70 produtos 1|1 C510  D510 101|6 E115 "};
  const std::vector<std::string> wDepois = {wAntes[0], wNota(511, "40"), wAntes[1]};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    Importa(wEmp, ArquivoAG(wCNPJ, {{510, "90,00"}, {511, "40,00"}}, {{910, "70,00"}}), 511);
    EXPECT_EQ(Guardadas(wEmp), wAntes);
    EXPECT_EQ(E115Soltos(wEmp), std::vector<std::string>{});
    // Only the held exit's rows stay: its header, item line, product line, complement, E115 value.
    for (const std::string& l : Restos(wEmp)) EXPECT_NE(l.find(" 511: "), std::string::npos) << l;
    EXPECT_EQ(teste::ContaTextosSpedTeste(Restos(wEmp), "TMP_OKA_EMP_TENEGAS_TEMP 511: 1"), 1)
        << ::testing::PrintToString(Restos(wEmp));
    teste::ConfereLivrosSped(Con());
    // Mended: the held exit again, alone, nothing held.
    Importa(wEmp, ArquivoAG(wCNPJ, {{511, "40,00"}}, {}), 0);
    EXPECT_EQ(Guardadas(wEmp), wDepois);
    EXPECT_EQ(E115Soltos(wEmp), std::vector<std::string>{});
    EXPECT_EQ(Restos(wEmp), std::vector<std::string>{});
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    teste::ConfereLivrosSped(Con());
  }
  EXPECT_EQ(Guardadas(1), wDepois);
}

// An NF3e sale of two lines of CFOP 5253 (100.00 and 30.00), one item line of nature 6253000 for the
// customer of another state, gets its E115 value of March 2024 linked to it under the stored exit's
// key; the same note again leaves one exit with its value (none doubled, none left without its
// line); company 2's note gets its own, company 1's stay. Nothing staged after any run; ledger and
// orphan checks.
TEST_F(SessaoSaidasAgregadosNFe, AnImportedNoteTakesTheE115ValuesOfItsLinesOnceByEveryRun) {
  const std::vector<teste::TLinhaEnergia> wLinhas = {{"0600101", "5253", "2", "100.00", "00", "100.00", "0.00", "0.00"},
                                                     {"0600101", "5253", "2", "30.00", "00", "30.00", "0.00", "0.00"}};
  auto wEsperado = [](int n) {
    const std::string N = std::to_string(n);
    return std::vector<std::string>{N + "|1|6253000|130|202403|6253, documento " + N + " energia"};
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    Importa(1, {teste::NotaEnergia("66", "11222333000181", "12345678000438", 800, wLinhas)});
    EXPECT_EQ(Guardadas(1), wEsperado(800));
    EXPECT_EQ(Encenados(), 0);
    teste::ConfereLivrosSped(FBanco.Conexao());
  }
  Importa(2, {teste::NotaEnergia("66", "44555666000262", "12345678000438", 900, wLinhas)});
  EXPECT_EQ(Guardadas(2), wEsperado(900));
  EXPECT_EQ(Guardadas(1), wEsperado(800));
  EXPECT_EQ(Encenados(), 0);
  teste::ConfereLivrosSped(FBanco.Conexao());
}
