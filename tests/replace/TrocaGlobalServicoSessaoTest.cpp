// The service entries of an EFD Contribuições file staged in their import session, replaced in the
// import's review before the user confirms it: the origin of credit of the service lines and Belo
// Horizonte's receipt type change in the session tables only (nothing stored before the
// confirmation; a second run changes nothing more), the pairs the session cannot take are refused
// with their line, the stored entries of the company (same period and filter) and of the other company keep their rows; the
// confirmed entries hold what the other company's same file with the new origin holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "replace/uTrocaGlobalServicoMGR.h"

using namespace escrita;

namespace TrocaGlobalServicoSessaoTest_ {

class TrocaGlobalServicoSessao : public teste::TExecucaoSpedTeste {
protected:
  TrocaGlobalServicoSessao() : TExecucaoSpedTeste("troca-ser") {}
  TImportacaoSpedMGR* FImportador = nullptr;
  std::function<void(int)> FNaRevisao;

  void SetUp() override {
    teste::PrestadoresSpedTeste(Con(), UF("SP"), UF("RJ"), UF("EX"));
    for (const auto& [e, c] : {std::pair<const char*, const char*>{"1", "12.345.678/0001-95"},
                               std::pair<const char*, const char*>{"4", "98.765.432/0001-98"}}) {
      SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (") + e +
          ", 'Empresa', '" + c + "', 3550308, " + UF("SP") + ")");
      SQL(std::string("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (") +
          e + ", 202401, 'TRUE', 'TRUE')");
    }
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (150, '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (250, '50')");
    SQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDNAT_BC_CRED_EXP) VALUES (31, 3)");
    // The origins of credit as the registry keeps them: 7 national (the file's 0), 8 foreign (1).
    SQL("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED (BDIND_ORIG_CRED, BDINDICADOR) VALUES (7, 0)");
    SQL("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED (BDIND_ORIG_CRED, BDINDICADOR) VALUES (8, 1)");
  }
  void AntesDaRevisao() override {
    TLancamentoServicoMGR* L = FImportador ? FImportador->FLancamentoServicoDAO : nullptr;
    if (L && FNaRevisao) FNaRevisao(L->GetSessaoImp());
  }
  // The file of March 2024 of services taken from participant F1 (documents prDocs, with their lines),
  // every line of origin of credit prOrigem (the file's indicator).
  struct TLinha {
    const char* Valor;
    const char* PIS;
    const char* COFINS;
  };
  struct TDoc {
    int Numero;
    const char* Data;
    std::vector<TLinha> Linhas;
    const char* Total;
    const char* PIS;
    const char* COFINS;
  };
  std::vector<std::string> Arquivo(const std::string& prCNPJ, const std::vector<TDoc>& prDocs, const char* prOrigem) {
    std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|",
                                  "|0001|0|",
                                  "|0150|F1|PRESTADOR DO RIO|1058|11222333000181|||3304557||RUA A|1||CENTRO|",
                                  "|0200|S1|SERVICO DE CONSULTORIA||||09|||||",
                                  "|0990|5|", "|A001|0|", "|A010|" + prCNPJ + "|"};
    for (const TDoc& d : prDocs) {
      w.push_back("|A100|0|1|F1|00|A||" + std::to_string(d.Numero) + "||" + d.Data + "|" + d.Data + "|" + d.Total +
                  "|0|0,00|" + d.Total + "|" + d.PIS + "|" + d.Total + "|" + d.COFINS + "|||0,00|");
      int n = 0;
      for (const TLinha& l : d.Linhas) {
        ++n;
        w.push_back("|A170|" + std::to_string(n) + "|S1|Consultoria " + std::to_string(n) + "|" + l.Valor +
                    "|0,00|03|" + prOrigem + "|50|" + l.Valor + "|1,6500|" + l.PIS + "|50|" + l.Valor + "|7,6000|" +
                    l.COFINS + "|||");
      }
    }
    w.push_back("|A990|" + std::to_string(w.size() - 5 + 1) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return w;
  }
  void Importa(int prEmpresa, const std::string& prArquivo) {
    ExecutaSpedPorTipo(tsAssistida, prEmpresa, prArquivo, true, [&](TImportacaoSpedMGR& prI) {
      FImportador = &prI;
      prI.SetPacoteServicosNaSessao(1);
    });
    FImportador = nullptr;
  }
  // The stored rows of the company's service entries, named by their document, and their Belo
  // Horizonte rows.
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string j = " JOIN OKA_EMP_TMOVSER S ON S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + e;
    std::vector<std::string> w = Linhas("SELECT 'SER', S.BDNUMDOCINI, S.BDTIPLAN, CAST(S.BDDATAEMISSAO AS VARCHAR(10)), "
                                        "CAST(S.BDVALORNOTA AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSER S WHERE S.BDCODEMP = " +
                                        e + " ORDER BY 2");
    for (const auto& l :
         Linhas("SELECT 'ITEM', S.BDNUMDOCINI, T.BDORDEM, T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)) FROM "
                "OKA_EMP_TMOVSERITENS T" + j + " ORDER BY 2, 3"))
      w.push_back(l);
    for (const auto& l : Linhas("SELECT 'A170', S.BDNUMDOCINI, T.BDORDEM, T.BDNUM_ITEM, CAST(T.BDVL_ITEM AS NUMERIC(18,2)), "
                                "T.BDCODCSTPIS, T.BDCODCSTCOF, T.BDNAT_BC_CRED, T.BDIND_ORIG_CRED FROM OKA_EMP_TA170 T" + j +
                                " ORDER BY 2, 3, 4"))
      w.push_back(l);
    return w;
  }
  std::vector<std::string> BeloHorizonte(int prEmp) {
    return Linhas("SELECT S.BDNUMDOCINI, T.BDTIPORECISSQN FROM OKA_EMP_TMOVSERBHISS T JOIN OKA_EMP_TMOVSER S ON "
                  "S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + std::to_string(prEmp) +
                  " ORDER BY 1");
  }
};

TEST_F(TrocaGlobalServicoSessao, LinhasEISSDaSessaoAntesDaConfirmacao) {
  const std::vector<TDoc> cGuardado = {{201, "04032024", {{"980,00", "16,17", "74,48"}}, "980,00", "16,17", "74,48"}};
  const std::vector<TDoc> cDocs = {
      {301, "05032024", {{"1000,00", "16,50", "76,00"}, {"500,00", "8,25", "38,00"}}, "1500,00", "24,75", "114,00"},
      {302, "12032024", {{"2750,40", "45,38", "209,03"}}, "2750,40", "45,38", "209,03"}};
  // Stored before the import: a document of the company in the same period and filter, and the other
  // company's documents.
  Importa(1, Grava(Arquivo("12345678000195", cGuardado, "0")));
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  ConfereLivros();
  const auto wGuardado = Guardados(1);
  ASSERT_EQ(wGuardado.size(), 3u) << ::testing::PrintToString(wGuardado);
  const std::vector<TDoc> cOutros = {{401, "06032024", {{"1200,00", "19,80", "91,20"}}, "1200,00", "19,80", "91,20"},
                                     {402, "07032024", {{"1300,00", "21,45", "98,80"}}, "1300,00", "21,45", "98,80"},
                                     {403, "08032024", {{"1400,00", "23,10", "106,40"}}, "1400,00", "23,10", "106,40"}};
  Importa(4, Grava(Arquivo("98765432000198", cOutros, "0")));
  ConfereLivros();
  const auto wOutros = Guardados(4);

  std::vector<std::string> wVisto;
  FNaRevisao = [&](int prSessao) {
    const std::string s = std::to_string(prSessao);
    const std::string cSessao =
        "SELECT H.BDNUMDOCINI, P.BDNUM_ITEM, P.BDIND_ORIG_CRED, B.BDTIPORECISSQN FROM TMP_OKA_EMP_TMOVSER_TEMP H JOIN "
        "TMP_OKA_EMP_TA170_TEMP P ON P.BDSESSAO = H.BDSESSAO AND P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE "
        "LEFT JOIN TMP_OKA_EMP_TMOVSERBHISS_TEMP B ON B.BDSESSAO = H.BDSESSAO AND B.BDCODEMP = H.BDCODEMP AND "
        "B.BDCHAVE = H.BDCHAVE WHERE H.BDSESSAO = " + s + " ORDER BY 1, 2";
    for (const auto& l : Linhas(cSessao)) wVisto.push_back("antes " + l);
    auto wTroca = [&] {
      auto* t = TTrocaGlobalServicoMGR::CreateMgr(FDono.get(), tltServicoRecebido);
      t->SetEmpresa(1);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FOrigemCredito = {"7", "8"};
      t->InicializaISSBeloHorizonte().TipoRecISSQN = {"", "1"};
      return t;
    };
    const struct {
      const char* Caso;
      std::function<void(TTrocaGlobalServicoMGR&)> Pares;
    } cRecusas[] = {
        {"natureza", [](TTrocaGlobalServicoMGR& t) { t.FCFOP = {"1933000", "2933000"}; }},
        {"Contagem", [](TTrocaGlobalServicoMGR& t) { t.InicializaISSContagem().CODTPREC = {"", "1"}; }},
        {"Recife", [](TTrocaGlobalServicoMGR& t) { t.InicializaISSRecife().CODTPTRIB = {"", "2"}; }},
        {"filtro de valor", [](TTrocaGlobalServicoMGR& t) { t.FVlrMaiorQue = Currency::Parse("1000.00"); }},
        {"origem sem código", [](TTrocaGlobalServicoMGR& t) { t.FOrigemCredito = {"7", "x"}; }}};
    for (const auto& c : cRecusas) {
      auto* t = wTroca();
      c.Pares(*t);
      const bool wOk = t->ExecuteSessaoImportacao(prSessao);
      wVisto.push_back(std::string(c.Caso) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem());
    }
    for (const auto& l : Linhas(cSessao)) wVisto.push_back("depois das recusas " + l);
    {
      // Services issued: none staged (they are taken), nothing changes.
      auto* t = wTroca();
      t->SetTipoLancamento(tltServicoEmitido);
      const bool wOk = t->ExecuteSessaoImportacao(prSessao);
      wVisto.push_back(std::string("emitidos: ") + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()));
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = wTroca();
      const bool wOk = t->ExecuteSessaoImportacao(prSessao);
      wVisto.push_back(std::to_string(wVez) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()));
      for (const auto& l : Linhas(cSessao)) wVisto.push_back("depois " + l);
    }
    wVisto.push_back("guardados " + Linhas("SELECT COUNT(*) FROM OKA_EMP_TMOVSER WHERE BDCODEMP = 1").at(0));
    EXPECT_EQ(Guardados(1), wGuardado);
    EXPECT_EQ(Guardados(4), wOutros);
    EXPECT_TRUE(BeloHorizonte(1).empty());
    EXPECT_TRUE(BeloHorizonte(4).empty());
  };
  Importa(1, Grava(Arquivo("12345678000195", cDocs, "0")));
  FNaRevisao = nullptr;
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  const std::string cRecusa = "recusada Troca global recusada: ";
  EXPECT_EQ(wVisto,
            (std::vector<std::string>{
                "antes 301|1|7|null", "antes 301|2|7|null", "antes 302|1|7|null",
                "natureza: " + cRecusa + "essa troca não se aplica aos serviços da sessão da importação; troque-os "
                "depois de confirmada a importação.",
                "Contagem: " + cRecusa + "os dados do ISS de Contagem e de Recife não vêm na sessão da importação; "
                "troque-os depois de confirmada a importação.",
                "Recife: " + cRecusa + "os dados do ISS de Contagem e de Recife não vêm na sessão da importação; "
                "troque-os depois de confirmada a importação.",
                "filtro de valor: " + cRecusa + "na sessão da importação só se filtra por empresa, período, "
                "participante e natureza.",
                "origem sem código: " + cRecusa + "origem do crédito \"x\" não é um código numérico.",
                "depois das recusas 301|1|7|null", "depois das recusas 301|2|7|null", "depois das recusas 302|1|7|null",
                "emitidos: Nenhum lançamento encontrado para a troca. 0",
                "1: Troca realizada com sucesso! 2", "depois 301|1|8|1", "depois 301|2|8|1", "depois 302|1|8|1",
                "2: Troca realizada com sucesso! 2", "depois 301|1|8|1", "depois 301|2|8|1", "depois 302|1|8|1",
                "guardados 1"}));
  ConfereLivros();
  // Confirmed: the stored document as it was, the new ones with the new origin and their receipt type.
  const auto wCompanhia1 = Guardados(1);
  EXPECT_EQ(BeloHorizonte(1), (std::vector<std::string>{"301|1", "302|1"}));
  // The other company's same file with the foreign origin.
  Importa(4, Grava(Arquivo("98765432000198", cDocs, "1")));
  ConfereLivros();
  // Each company's documents of the file (not those stored before it).
  auto wDoArquivo = [&](int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Guardados(prEmp))
      if (l.find("|301|") != std::string::npos || l.find("|302|") != std::string::npos) w.push_back(l);
    return w;
  };
  const auto w4 = wDoArquivo(4);
  ASSERT_EQ(w4.size(), 7u) << ::testing::PrintToString(w4);
  EXPECT_EQ(wDoArquivo(1), w4);
  const auto wCompanhia4 = Guardados(4);
  for (const auto& l : wOutros) EXPECT_NE(std::find(wCompanhia4.begin(), wCompanhia4.end(), l), wCompanhia4.end()) << l;
  for (const auto& l : wGuardado) EXPECT_NE(std::find(wCompanhia1.begin(), wCompanhia1.end(), l), wCompanhia1.end()) << l;
}

}  // namespace TrocaGlobalServicoSessaoTest_
