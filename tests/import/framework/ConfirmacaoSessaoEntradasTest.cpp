// The confirmation of a session of NF-e entries, on copies of the template database with the
// scenario kit's two companies: the same notes give the same stored rows, table by table, whether
// the run stages them (the command line, unattended) or keeps them in memory until the review
// (the host's review screen, confirmed by its handler); a second run of the same files changes no
// stored row; and the confirmation of one company's session reads none of the rows the other
// company has stored (the former rows of a replaced document are looked for by its key, a staged
// table without rows of the session is not read), whatever the size of the books. Ledger and orphan
// checks after every run, no staged row left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ConfirmacaoSessaoEntradasTest_ {

using teste::TCenarioLivros;

constexpr int cEmpCSE = TCenarioLivros::cEmpresa;
constexpr int cOutraCSE = TCenarioLivros::cEmpresaDestino;
const char* const cFornecedorCSE = "33444555000181";

std::string DinheiroCSE(long long prCentavos) {
  char w[32];
  std::snprintf(w, sizeof w, "%lld.%02lld", prCentavos / 100, prCentavos % 100);
  return w;
}

// A purchase of the company of prDest from the supplier on 2024-03-05: prItens lines of CFOP 5102
// with ICMS at 18 %, one instalment.
std::string NotaCompraCSE(const std::string& prDest, int prNumero, int prItens) {
  const std::string k = teste::ChaveM220(cFornecedorCSE, prNumero);
  auto parte = [](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  long long wTotal = 0, wICMS = 0;
  for (int i = 1; i <= prItens; ++i) {
    const long long v = 1000 + 137 * i + prNumero % 97, c = v * 18 / 100;
    wTotal += v;
    wICMS += c;
    wDet += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>P" + std::to_string(i) + "</cProd><xProd>Produto " +
            std::to_string(i) + "</xProd><NCM>22021000</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom>"
            "<vUnCom>" + DinheiroCSE(v) + "</vUnCom><vProd>" + DinheiroCSE(v) + "</vProd></prod><imposto><ICMS><ICMS00>"
            "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" + DinheiroCSE(v) + "</vBC><pICMS>18.00</pICMS><vICMS>" +
            DinheiroCSE(c) + "</vICMS></ICMS00></ICMS></imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<NFe><infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi>"
         "<tpNF>1</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", cFornecedorCSE) + parte("dest", "enderDest", prDest) + wDet +
         "<total><ICMSTot><vBC>" + DinheiroCSE(wTotal) + "</vBC><vICMS>" + DinheiroCSE(wICMS) + "</vICMS><vProd>" +
         DinheiroCSE(wTotal) + "</vProd><vNF>" + DinheiroCSE(wTotal) + "</vNF></ICMSTot></total>"
         "<cobr><fat><nFat>" + std::to_string(prNumero) + "</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc>"
         "<vDup>" + DinheiroCSE(wTotal) + "</vDup></dup></cobr></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" +
         k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class ConfirmacaoSessaoEntradas : public teste::TCenarioNFeTeste {
protected:
  std::vector<std::string> FLinhasRevisao;

  int64_t Inteiro(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string CNPJ(int prEmp) { return prEmp == cEmpCSE ? teste::cCNPJCenarioNFe : teste::cCNPJDestinoCenarioNFe; }

  std::vector<std::string> Notas(int prEmp, int prPrimeira, int prQtd, int prItens) {
    std::vector<std::string> w;
    for (int n = prPrimeira; n < prPrimeira + prQtd; ++n) w.push_back(NotaCompraCSE(CNPJ(prEmp), n, prItens));
    return w;
  }

  // One run of the facade over the notes: staged, as the command line runs it, or through the host's
  // review screen (the entries in memory until its handler confirms them).
  void Importa(int prEmp, const std::vector<std::string>& prTextos, bool prTela) {
    if (!prTela) {
      ImportaNFe(prEmp, prTextos);
      return;
    }
    TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &FLinhasRevisao));
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    FFachadas.emplace_back(f);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = true;
    for (const std::string& t : prTextos) {
      const auto p = FPasta / ("n" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    TPackagesUtil::RemoveTodasTelas();
  }

  // The stored tables of entries: the header and every table the registry copies for them.
  std::vector<std::string> TabelasEntradas() {
    std::vector<std::string> w{"OKA_EMP_TMOVENT"};
    for (const auto& l : Con().ConsultaSQL("SELECT DISTINCT TRIM(R.BDTABELA) FROM TCOMMIT_IMP_SAIDA_TABELAS R WHERE "
                                           "R.BDTIPODOC = 'ENT' AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> '' AND "
                                           "EXISTS (SELECT 1 FROM RDB$RELATIONS X WHERE X.RDB$RELATION_NAME = "
                                           "TRIM(R.BDTABELA)) ORDER BY 1"))
      w.push_back(l[0].AsString());
    return w;
  }

  // Company prEmp's stored rows of entries, table by table, each row its columns' values but the
  // company and the document's key (the note's number, through its header, stands for the key, and
  // the company's registered product's description for its code), sorted; tables without rows of
  // the company are left out.
  std::map<std::string, std::vector<std::string>> Guardados(int prEmp) {
    std::map<std::string, std::vector<std::string>> w;
    const std::string E = std::to_string(prEmp);
    for (const std::string& t : TabelasEntradas()) {
      std::vector<std::string> wColunas;
      for (const auto& l : Con().ConsultaSQL("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F WHERE "
                                             "F.RDB$RELATION_NAME = '" + t + "' ORDER BY F.RDB$FIELD_POSITION"))
        wColunas.push_back(l[0].AsString());
      if (std::find(wColunas.begin(), wColunas.end(), "BDCODEMP") == wColunas.end() ||
          std::find(wColunas.begin(), wColunas.end(), "BDCHAVE") == wColunas.end())
        continue;
      std::string wSel;
      for (const std::string& c : wColunas)
        if (c == "BDCODPROD")  // the register's product by its description (its code is the register's own)
          wSel += ", COALESCE((SELECT P.BDDESCPROD FROM TCADPRO_VINC P WHERE P.BDCODEMP = T.BDCODEMP AND "
                  "P.BDCODPROD = CAST(T.BDCODPROD AS VARCHAR(60))), CAST(T.BDCODPROD AS VARCHAR(60)))";
        else if (c != "BDCODEMP" && c != "BDCHAVE")
          wSel += ", T." + c;
      const auto wLinhas = Con().ConsultaSQL("SELECT (SELECT H.BDNUMDOCINI FROM OKA_EMP_TMOVENT H WHERE H.BDCODEMP = "
                                             "T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE)" + wSel + " FROM " + t +
                                             " T WHERE T.BDCODEMP = " + E);
      for (const auto& l : wLinhas) {
        std::string s;
        for (const auto& v : l) s += (v.IsNull() ? std::string("∅") : v.AsString()) + "|";
        w[t].push_back(s);
      }
      std::sort(w[t].begin(), w[t].end());
      if (w[t].empty()) w.erase(t);
    }
    return w;
  }

  // The rows one side holds and the other does not, table by table (empty when they agree).
  static std::string Diferencas(const std::map<std::string, std::vector<std::string>>& prA,
                                const std::map<std::string, std::vector<std::string>>& prB) {
    std::string w;
    std::map<std::string, int> wTabelas;
    for (const auto& [t, l] : prA) wTabelas[t] |= 1;
    for (const auto& [t, l] : prB) wTabelas[t] |= 2;
    static const std::vector<std::string> cNada;
    for (const auto& [t, k] : wTabelas) {
      const auto& a = k & 1 ? prA.at(t) : cNada;
      const auto& b = k & 2 ? prB.at(t) : cNada;
      std::vector<std::string> wSoA, wSoB;
      std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(wSoA));
      std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(wSoB));
      for (size_t i = 0; i < wSoA.size() && i < 3; ++i) w += t + " only in the first: " + wSoA[i] + "\n";
      for (size_t i = 0; i < wSoB.size() && i < 3; ++i) w += t + " only in the second: " + wSoB[i] + "\n";
    }
    return w;
  }

  // Rows the database read from stored tables of documents by walking the whole table, per table,
  // so far on this connection.
  std::map<std::string, int64_t> LeiturasSequenciais() {
    std::map<std::string, int64_t> w;
    for (const auto& l : Con().ConsultaSQL(
             "SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON "
             "R.MON$STAT_ID = T.MON$RECORD_STAT_ID JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID WHERE "
             "A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME STARTING WITH 'OKA_EMP_T'"))
      w[l[0].AsString()] = l[1].AsInt64Def();
    return w;
  }

  // After every run: books agree, links have owners, no orphan, nothing left in the session tables.
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVENTIMPORI_TEMP",
                          "TMP_OKA_EMP_TMOVENTPAR_TEMP", "TMP_OKA_EMP_TC100ENT_TEMP", "TMP_TLANC_CONTABILIZACAO_TEMP"})
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  }
};

}  // namespace ConfirmacaoSessaoEntradasTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::ConfirmacaoSessaoEntradasTest_;

// The same four notes of three lines, staged for one company and held in memory for the other (and
// the other way round): the two companies' stored rows are the same, table by table; a second run
// of the same files leaves them as they were.
TEST_F(ConfirmacaoSessaoEntradas, StagedAndInMemoryRunsStoreTheSameRowsAndASecondRunChangesNone) {
  struct TCaso {
    const char* Nome;
    bool TelaEmp, TelaOutra;
  };
  const TCaso cCasos[] = {{"staged first company, review for the other", false, true},
                          {"review for the first company, staged for the other", true, false}};
  int wPrimeira = 100;
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    Importa(cEmpCSE, Notas(cEmpCSE, wPrimeira, 4, 3), c.TelaEmp);
    Confere();
    Importa(cOutraCSE, Notas(cOutraCSE, wPrimeira, 4, 3), c.TelaOutra);
    Confere();
    const auto wEmp = Guardados(cEmpCSE), wOutra = Guardados(cOutraCSE);
    for (int e : {cEmpCSE, cOutraCSE})
      ASSERT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(e)),
                4 * (wPrimeira == 100 ? 1 : 2));
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENTIMPORI", "OKA_EMP_TMOVENTPAR"})
      EXPECT_TRUE(wEmp.count(t)) << t << " has no row of the company";
    EXPECT_EQ(Diferencas(wEmp, wOutra), "");
    // Both companies' files once more, each by the other path.
    Importa(cEmpCSE, Notas(cEmpCSE, wPrimeira, 4, 3), !c.TelaEmp);
    Confere();
    Importa(cOutraCSE, Notas(cOutraCSE, wPrimeira, 4, 3), !c.TelaOutra);
    Confere();
    EXPECT_EQ(Diferencas(Guardados(cEmpCSE), wEmp), "");
    EXPECT_EQ(Diferencas(Guardados(cOutraCSE), wOutra), "");
    wPrimeira += 100;
  }
}

// One company's books hold forty notes of ten lines; the other company's staged run, and the first
// company's next staged run, read none of the stored rows by walking a stored table: the
// confirmation finds what it replaces by key and skips the staged tables the session left empty.
TEST_F(ConfirmacaoSessaoEntradas, AConfirmationReadsNoStoredRowItDoesNotReplace) {
  Importa(cEmpCSE, Notas(cEmpCSE, 1, 40, 10), false);
  Confere();
  ASSERT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENTIMPORI WHERE BDCODEMP = " + std::to_string(cEmpCSE)), 400);
  struct TCaso {
    int Emp, Primeira;
  };
  for (const TCaso& c : {TCaso{cOutraCSE, 1}, TCaso{cEmpCSE, 41}}) {
    SCOPED_TRACE("company " + std::to_string(c.Emp));
    const auto wAntes = LeiturasSequenciais();
    Importa(c.Emp, Notas(c.Emp, c.Primeira, 2, 10), false);
    const auto wDepois = LeiturasSequenciais();
    for (const auto& [t, n] : wDepois) {
      const auto i = wAntes.find(t);
      const int64_t wLidas = n - (i == wAntes.end() ? 0 : i->second);
      EXPECT_LT(wLidas, 40) << t << ": " << wLidas << " rows read by walking the table";
    }
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(c.Emp)),
              c.Emp == cEmpCSE ? 42 : 2);
    Confere();
  }
}

// Purchases whose lines carry PIS and COFINS withheld by substitution, added by the supplier to the
// note's value or not, and a return whose line carries the IPI of the returned goods: staged for one
// company, kept in memory until the review for the other, the stored rows are the same table by
// table, the note's value and its item lines' sum are its vNF; each company's files once more by the
// other path change nothing.
TEST_F(ConfirmacaoSessaoEntradas, NotesWithWithheldPISAndCOFINSStoreTheSameRowsByBothPaths) {
  using teste::nfe::TLinhaNota;
  using teste::nfe::TNota;
  auto Linha = [](const char* prCFOP, long long prProd, int prIndPIS, int prIndCOFINS) {
    TLinhaNota l;
    l.CFOP = prCFOP;
    l.Prod = prProd;
    l.CSTPisCofins = "01";
    if (prIndPIS >= 0) l.AliqPISST = 6500, l.IndSomaPISST = prIndPIS;
    if (prIndCOFINS >= 0) l.AliqCOFINSST = 30000, l.IndSomaCOFINSST = prIndCOFINS;
    return l;
  };
  auto Notas = [&](int prEmp) {
    TNota n1;
    n1.Numero = 301;
    n1.Linhas = {Linha("5102", 100000, 1, 1), Linha("5101", 50000, 0, 0), Linha("5405", 20000, 1, -1),
                 Linha("5949", 10000, -1, -1)};
    TNota n2;
    n2.Numero = 302;
    n2.FinNFe = 4;
    n2.NatOp = "Devolução de mercadoria";
    n2.Linhas = {Linha("5202", 30000, 1, -1), Linha("5202", 8000, -1, -1)};
    n2.Linhas[0].IPIDevol = 1500;
    std::vector<std::string> w;
    for (TNota* n : {&n1, &n2}) {
      n->Emit = cFornecedorCSE;
      n->Dest = prEmp == cEmpCSE ? teste::cCNPJCenarioNFe : teste::cCNPJDestinoCenarioNFe;
      w.push_back(teste::nfe::TextoNota(*n));
    }
    return w;
  };
  // Per note: number, note value, its item lines' accounting values summed, its installments summed.
  auto Valores = [&](int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "SELECT H.BDNUMDOCINI, H.BDVALORNOTA, (SELECT SUM(I.BDVLRCONTAB) FROM OKA_EMP_TMOVENTITENS I WHERE "
             "I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE), (SELECT SUM(P.BDVALORPAR) FROM OKA_EMP_TMOVENTPAR P "
             "WHERE P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE) FROM OKA_EMP_TMOVENT H WHERE H.BDCODEMP = " +
             std::to_string(prEmp) + " ORDER BY 1"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsString());
    return w;
  };
  const std::vector<std::string> cValores = {"301|1837,8|1837,8|1837,8", "302|396,95|396,95|396,95"};
  Importa(cEmpCSE, Notas(cEmpCSE), false);
  Confere();
  Importa(cOutraCSE, Notas(cOutraCSE), true);
  Confere();
  const auto wEmp = Guardados(cEmpCSE), wOutra = Guardados(cOutraCSE);
  EXPECT_EQ(Valores(cEmpCSE), cValores);
  EXPECT_EQ(Valores(cOutraCSE), cValores);
  EXPECT_EQ(Diferencas(wEmp, wOutra), "");
  Importa(cEmpCSE, Notas(cEmpCSE), true);
  Confere();
  Importa(cOutraCSE, Notas(cOutraCSE), false);
  Confere();
  EXPECT_EQ(Diferencas(Guardados(cEmpCSE), wEmp), "");
  EXPECT_EQ(Diferencas(Guardados(cOutraCSE), wOutra), "");
}
