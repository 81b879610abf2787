// Incoming electricity (NF3e) and communication (NFCom) notes of an unattended NF-e run, staged in
// the entries' import session, replaced in the review before it confirms them: the CSTs of PIS and
// COFINS of their C500 and D500 rows, the credit-base nature of the notes and the type 2134 of the
// product lines change in the session tables only (nothing stored before the confirmation; a
// second run changes nothing more), the pairs the session cannot take are refused with their line,
// the company's entry stored before the run and the other company's, whose keys the staged entries
// share, keep their rows; the confirmed entries hold what the other company's same notes with CST
// 50 hold.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/NotasEnergiaTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace TrocaGlobalEntradaSessaoTest_ {

const char* const cCnpjEmpresa = "11222333000181";  // company 1
const char* const cCnpjOutra = "44555666000262";    // company 2
const char* const cDistribuidora = "12345678000438";

using teste::NotaEnergia;
using teste::TLinhaEnergia;

// The facade of an unattended run whose review, once the run staged its entries, is handed to the
// user's work (prNaRevisao, with the entries' session) before it confirms.
class TFachadaComRevisao : public TImportacaoPadraoYK {
public:
  using TImportacaoPadraoYK::TImportacaoPadraoYK;
  std::function<void(int)> FNaRevisao;
  TUtilImportacao_Padrao_Treeview* GetUtilImportacao() override {
    TUtilImportacao_Padrao_Treeview* u = TImportacaoPadraoYK::GetUtilImportacao();
    auto* i = dynamic_cast<TXMLImportNFe*>(GetImportadorCriado());
    if (u && FNaRevisao && i && i->LancamentoEntradaDAO) FNaRevisao(i->LancamentoEntradaDAO->GetSessaoImp());
    return u;
  }
};

class TrocaGlobalEntradaSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::unique_ptr<TFachadaComRevisao> FFachada;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/trocaentsessaoXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& [e, c] : {std::pair{1, cCnpjEmpresa}, std::pair{2, cCnpjOutra}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + std::to_string(e) +
          ", 'Empresa', '" + c + "', 3550308, 26)");
    for (int e : {1, 2})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
    for (const char* m : {"62", "66"}) {
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (") + m + ", 'NF')");
    }
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }
  // One unattended run of the facade for the company over the notes, confirmed by its review.
  void Importa(int prEmp, const std::vector<std::string>& prTextos, std::function<void(int)> prNaRevisao = {}) {
    auto* f = new TFachadaComRevisao(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    f->FNaRevisao = std::move(prNaRevisao);
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i)
        w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-")
                                             : l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2)
                                                                                    : l[i].AsString());
      r.push_back(w);
    }
    return r;
  }
  // The C500 and D500 rows of the company's entries (prSessao: of that session's staged ones), by
  // document number, with (prNatureza) or without their credit-base nature.
  std::vector<std::string> Notas(int prEmp, int prSessao = 0, bool prNatureza = true) {
    const std::string s = prSessao > 0 ? "TMP_" : "", f = prSessao > 0 ? "_TEMP" : "";
    const std::string wSessao = prSessao > 0 ? " and c.BDSESSAO = h.BDSESSAO and h.BDSESSAO = " + std::to_string(prSessao)
                                             : std::string();
    std::vector<std::string> w;
    for (const char* t : {"C500", "D500"})
      for (const auto& l :
           Linhas(std::string("select '") + t + "', h.BDNUMDOCINI, h.BDMODELO, c.BDCODCSTPIS, c.BDCODCSTCOF" +
                  (prNatureza ? ", c.BDCODNATBC" : "") + ", c.BDVLRPIS, c.BDVLRCOFINS from " + s + "OKA_EMP_T" + t + "ENT" +
                  f + " c join " + s + "OKA_EMP_TMOVENT" + f + " h on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = c.BDCHAVE" +
                  wSessao + " where c.BDCODEMP = " + std::to_string(prEmp) + " order by 2"))
        w.push_back(l);
    return w;
  }
  // The type 2134 of the product lines of the company's entries (prSessao: of that session's staged
  // ones), by document number and line.
  std::vector<std::string> Tipos2134(int prEmp, int prSessao = 0) {
    const std::string s = prSessao > 0 ? "TMP_" : "", f = prSessao > 0 ? "_TEMP" : "";
    return Linhas("select h.BDNUMDOCINI, p.BDORDEM, p.BDTIPO2134 from " + s + "OKA_EMP_TMOVPROENT" + f + " p join " + s +
                  "OKA_EMP_TMOVENT" + f + " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE" +
                  (prSessao > 0 ? " and p.BDSESSAO = h.BDSESSAO and h.BDSESSAO = " + std::to_string(prSessao)
                                : std::string()) +
                  " where p.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The PIS and COFINS of the notes' lines with CST 50 instead of 01.
std::string ComCST50(std::string prNota) {
  for (size_t p; (p = prNota.find("<CST>01</CST>")) != std::string::npos;) prNota.replace(p, 13, "<CST>50</CST>");
  return prNota;
}

}  // namespace TrocaGlobalEntradaSessaoTest_

using namespace TrocaGlobalEntradaSessaoTest_;

TEST_F(TrocaGlobalEntradaSessao, NotasDeEnergiaEComunicacaoDaSessaoAntesDaConfirmacao) {
  const std::vector<TLinhaEnergia> cLinhas = {{"0600101", "1253", "2", "1200.00", "00", "1200.00", "1.65", "19.80"},
                                              {"0600101", "1253", "2", "350.40", "00", "350.40", "1.65", "5.78"}};
  auto wNotas = [&](const char* prDest, int prNumero) {
    return std::vector<std::string>{NotaEnergia("66", cDistribuidora, prDest, prNumero, cLinhas),
                                    NotaEnergia("62", cDistribuidora, prDest, prNumero + 10, {cLinhas[0]})};
  };
  // Stored before the run: an electricity note of the company, and the other company's notes.
  Importa(1, {NotaEnergia("66", cDistribuidora, cCnpjEmpresa, 400, {cLinhas[1]})});
  Importa(2, {NotaEnergia("66", cDistribuidora, cCnpjOutra, 401, {cLinhas[0]})});
  ConfereLivros();
  const auto wGuardadas1 = Notas(1), wGuardadas2 = Notas(2);
  ASSERT_EQ(wGuardadas1.size(), 1u) << ::testing::PrintToString(wGuardadas1);
  const auto wTipos1 = Tipos2134(1);

  std::vector<std::string> wVisto;
  Importa(1, wNotas(cCnpjEmpresa, 500), [&](int prSessao) {
    for (const auto& l : Notas(1, prSessao)) wVisto.push_back("antes " + l);
    for (const auto& l : Tipos2134(1, prSessao)) wVisto.push_back("antes 2134 " + l);
    // The staged entries' provisional keys are those of stored entries: the company's own note, and
    // the other company's.
    for (const auto& l : Linhas("select h.BDCHAVE, (select list(g.BDCODEMP) from OKA_EMP_TMOVENT g where g.BDCHAVE = "
                                "h.BDCHAVE) from TMP_OKA_EMP_TMOVENT_TEMP h where h.BDSESSAO = " +
                                std::to_string(prSessao) + " order by 1"))
      wVisto.push_back("chave guardada por " + l);
    auto wTroca = [&] {
      auto* t = TTrocaGlobalEntradaMGR::CreateMgr(FDono.get());
      t->SetEmpresa(1);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FCSTPISNF = {"01", "50"};
      t->FCSTCOFINSNF = {"01", "50"};
      t->FCSTPISD100 = {"01", "50"};
      t->FCSTCOFINSD100 = {"01", "50"};
      t->FNaturezaBCNotas = {"", "13"};
      t->FTipo2134 = {"", "2"};
      return t;
    };
    const struct {
      const char* Caso;
      std::function<void(TTrocaGlobalEntradaMGR&)> Pares;
    } cRecusas[] = {
        {"data de entrada", [](TTrocaGlobalEntradaMGR& t) { t.FDataEntradaPara = EncodeDate(2024, 3, 10); }},
        {"CST ICMS", [](TTrocaGlobalEntradaMGR& t) { t.FCSTICMSProduto = {"00", "20"}; }},
        {"CST sem cadastro", [](TTrocaGlobalEntradaMGR& t) { t.FCSTPISNF = {"01", "77"}; }}};
    for (const auto& c : cRecusas) {
      auto* t = wTroca();
      c.Pares(*t);
      const bool wOk = t->ExecuteSessaoImportacao(prSessao);
      wVisto.push_back(std::string(c.Caso) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem());
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = wTroca();
      const bool wOk = t->ExecuteSessaoImportacao(prSessao);
      wVisto.push_back(std::to_string(wVez) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()));
      for (const auto& l : Notas(1, prSessao)) wVisto.push_back("depois " + l);
      for (const auto& l : Tipos2134(1, prSessao)) wVisto.push_back("depois 2134 " + l);
    }
    wVisto.push_back("guardadas " + Linhas("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1").at(0));
    EXPECT_EQ(Notas(1), wGuardadas1);
    EXPECT_EQ(Notas(2), wGuardadas2);
    EXPECT_EQ(Tipos2134(1), wTipos1);
  });
  const std::string cRecusa = "essa troca não se aplica aos lançamentos de entrada da sessão da importação; troque-os "
                              "depois de confirmada a importação.";
  const std::vector<std::string> cDepois = {"depois C500|500|66|50|50|13|25,58|25,58",
                                            "depois D500|510|62|50|50|13|19,8|19,8", "depois 2134 500|1|2",
                                            "depois 2134 500|1|2", "depois 2134 510|1|2"};
  EXPECT_EQ(wVisto, (std::vector<std::string>{"antes C500|500|66|1|1|-|25,58|25,58", "antes D500|510|62|1|1|-|19,8|19,8", "antes 2134 500|1|-",
                                              "antes 2134 500|1|-", "antes 2134 510|1|-",
                                              "chave guardada por 1|1", "chave guardada por 2|2",
                                              "data de entrada: recusada Troca global recusada: " + cRecusa,
                                              "CST ICMS: recusada Troca global recusada: " + cRecusa,
                                              "CST sem cadastro: recusada CST do PIS 77 não cadastrado.",
                                              "1: Troca realizada com sucesso! 2", cDepois[0], cDepois[1], cDepois[2], cDepois[3], cDepois[4],
                                              "2: Troca realizada com sucesso! 2", cDepois[0], cDepois[1], cDepois[2], cDepois[3], cDepois[4],
                                              "guardadas 1"}));
  ConfereLivros();
  // Confirmed: the stored note as it was, the new ones as the session held them.
  EXPECT_EQ(Notas(1), (std::vector<std::string>{wGuardadas1[0], "C500|500|66|50|50|13|25,58|25,58",
                                                 "D500|510|62|50|50|13|19,8|19,8"}));
  EXPECT_EQ(Tipos2134(1), (std::vector<std::string>{"400|1|-", "500|1|2", "500|1|2", "510|1|2"}));
  // The other company's same notes with CST 50.
  std::vector<std::string> wOutras;
  for (const auto& n : wNotas(cCnpjOutra, 500)) wOutras.push_back(ComCST50(n));
  Importa(2, wOutras);
  ConfereLivros();
  auto wDoArquivo = [&](int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Notas(prEmp, 0, false))
      if (l.find("|400|") == std::string::npos && l.find("|401|") == std::string::npos) w.push_back(l);
    return w;
  };
  const auto w2 = wDoArquivo(2);
  ASSERT_EQ(w2.size(), 2u) << ::testing::PrintToString(w2);
  EXPECT_EQ(wDoArquivo(1), w2);
  for (const auto& l : wGuardadas2) {
    const auto n = Notas(2);
    EXPECT_NE(std::find(n.begin(), n.end(), l), n.end()) << l;
  }
}
