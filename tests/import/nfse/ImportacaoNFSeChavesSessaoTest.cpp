// The keys of a run of many NFS-e notes staged in packets: the run's new notes are staged under the
// keys the server is expected to hand out, and the confirm moves them when the server's block turned
// out elsewhere: another user's entries took keys while the review was open, and every key goes up
// into keys other notes of the run are still staged under. Those moves go a run of keys at a time,
// in the order that frees a key before another note takes it; moved or not, every note is stored
// once, with its own items, as when its entries are held in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {
namespace ImportacaoNFSeChavesSessaoTest_ {

// Company prEmp's notes of March 2024 taken from one provider, one file each: notes 1 to prQtd, a
// note 900 among them that note 901, at the end, replaces, and note 5 cancelled at the end.
std::vector<std::string> Notas(const std::string& prPasta, int prEmp, int prQtd) {
  const std::string wTomador = prEmp == 1 ? "11222333000181" : "44555666000199";
  std::vector<std::string> w;
  auto wNota = [&](int prNumero, const std::string& prDentro = "", const std::string& prFora = "") {
    const std::string f = prPasta + ".e" + std::to_string(prEmp) + "-" + std::to_string(w.size()) + ".xml";
    const std::string v = std::to_string(100 + prNumero) + ".00";
    std::ofstream(f) << "<CompNfse>" << prFora << "<Nfse><InfNfse><Numero>" << prNumero
                     << "</Numero><DataEmissao>2024-03-05</DataEmissao>" << prDentro
                     << "<Servico><Valores><ValorServicos>" << v << "</ValorServicos><BaseCalculo>" << v
                     << "</BaseCalculo></Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
                        "<IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoPrestador>"
                        "<RazaoSocial>P</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj>"
                        "<Cnpj>"
                     << wTomador << "</Cnpj></CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
    w.push_back(f);
  };
  for (int n = 1; n <= prQtd; ++n) {
    wNota(n);
    if (n == prQtd / 3) wNota(900);
  }
  wNota(901, "<NfseSubstituida>900</NfseSubstituida>");
  wNota(5, "",
        "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00</DataHoraCancelamento>"
        "</Confirmacao></NfseCancelamento>");
  return w;
}

struct TCasoChaves {
  const char* Nome;
  int Reservadas;  // keys of services other entries take while the review is open
};

class ChavesSessaoNFSe : public ::testing::TestWithParam<TCasoChaves> {};

// Company prEmp's stored notes in the order of their keys, each with its items, the items' rows
// found by the note's key: number, situation, and per item its order and value.
std::vector<std::string> NotasGuardadas(TConexaoBanco& prCon, int prEmp) {
  std::vector<std::string> w;
  for (const auto& h : prCon.ConsultaSQL(
           "SELECT H.BDCHAVE, TRIM(H.BDNUMDOCINI), H.BDCODSITNF FROM OKA_EMP_TMOVSER H WHERE H.BDCODEMP = " +
           std::to_string(prEmp) + " ORDER BY H.BDCHAVE")) {
    std::string n = h[1].AsString() + " sit " + h[2].AsStringDef() + ":";
    for (const auto& i : prCon.ConsultaSQL("SELECT BDORDEM, CAST(BDVLRCONTAB * 100 AS BIGINT) FROM OKA_EMP_TMOVSERITENS "
                                           "WHERE BDCODEMP = " + std::to_string(prEmp) + " AND BDCHAVE = " +
                                           h[0].AsString() + " ORDER BY BDORDEM"))
      n += " " + i[0].AsString() + "/" + i[1].AsString();
    w.push_back(n);
  }
  return w;
}

// Enough notes for several runs of keys to move, in two companies, each imported twice (through the
// review, then unattended: the second run finds every note stored); staged in packets of 16 or held
// in memory. Each note is stored once, with its own items, by both roads; staged, the notes keep the
// order of their files in their keys.
TEST_P(ChavesSessaoNFSe, EachNoteIsStoredOnceWithItsItemsWhateverWayTheKeysMove) {
  const TCasoChaves& c = GetParam();
  constexpr int cNotas = 150;
  auto wImporta = [&](int prPacote) {
    TBancoTeste b;
    PreparaBancoNFSe(b.Conexao(), 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    const TPacoteSessao wPacote(prPacote);
    std::vector<std::vector<std::string>> wArquivos;
    for (int e : {1, 2}) wArquivos.push_back(Notas(b.Arquivo(), e, cNotas));
    std::vector<std::vector<std::string>> wGuardadas;
    for (int e : {1, 2}) {
      for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE("empresa " + std::to_string(e) + ", vez " + std::to_string(wVez) + ", pacote " +
                     std::to_string(prPacote));
        TRevisaoNFSeSemTela wRevisao([&](TLancamentoServicoMGR& s) {
          if (c.Reservadas > 0) s.GetChaveLancamento(e, 0, c.Reservadas);
        });
        ImportaNFSeMarco(e, wArquivos[e - 1], wVez == 1, wVez == 2);
        EXPECT_TRUE(wRevisao.Retidas().empty()) << wRevisao.Retidas().front();
        EXPECT_TRUE(LivrosConferem(b.Conexao()));
        const auto o = OrfaosDocumentos(b.Conexao());
        EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
        for (const char* t : {"TMP_OKA_EMP_TMOVSER_TEMP", "TMP_OKA_EMP_TMOVSERITENS_TEMP", "TMP_TLANC_CONTABILIZACAO_TEMP"})
          EXPECT_EQ(b.Conexao().ValorSQL(std::string("select count(*) from ") + t).AsInt64Def(), 0) << t;
      }
      wGuardadas.push_back(NotasGuardadas(b.Conexao(), e));
    }
    for (const auto& a : wArquivos)
      for (const auto& f : a) std::remove(f.c_str());
    return wGuardadas;
  };
  // The numbers in the order of their files: notes 1 to cNotas with 900 after a third of them, then 901.
  std::vector<std::string> wOrdemArquivos;
  for (int n = 1; n <= cNotas; ++n) {
    wOrdemArquivos.push_back(std::to_string(n));
    if (n == cNotas / 3) wOrdemArquivos.push_back("900");
  }
  wOrdemArquivos.push_back("901");
  const auto wEncenadas = wImporta(16);
  const auto wEmMemoria = wImporta(0);
  auto wOrdenadas = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (size_t e = 0; e < 2; ++e) {
    SCOPED_TRACE("empresa " + std::to_string(e + 1));
    std::vector<std::string> wNumeros;
    for (const std::string& n : wEncenadas[e]) wNumeros.push_back(n.substr(0, n.find(' ')));
    EXPECT_EQ(wNumeros, wOrdemArquivos);
    EXPECT_EQ(wOrdenadas(wEncenadas[e]), wOrdenadas(wEmMemoria[e]));
  }
}

INSTANTIATE_TEST_SUITE_P(, ChavesSessaoNFSe,
                         ::testing::Values(TCasoChaves{"ChavesFicam", 0}, TCasoChaves{"ChavesSobem", 3}),
                         [](const ::testing::TestParamInfo<TCasoChaves>& i) { return std::string(i.param.Nome); });

// The review names a new note by the key it is then stored under, held in memory or staged in
// packets: the notes of a run are numbered after the last key handed out for services. Company 1
// imports its notes (one cancelled, which the review points out by its key), company 2 then has its
// keys after those, another user takes keys of services before company 1 imports again (the notes
// found stored, one new cancelled note after them). Per run, the key the review names, the note
// stored under it and its place after the keys stored before; the same findings and rows by every
// road, the books agreeing and nothing left staged.
TEST(ChavesPrevistasNFSe, TheReviewNamesEachNewNoteByTheKeyItIsStoredUnder) {
  constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  const std::string cCancelada = "nota de serviço com situação cancelada/denegada/inutilizada!";
  auto wImporta = [&](int prPacote) {
    TBancoTeste b;
    PreparaBancoNFSe(b.Conexao(), 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    const TPacoteSessao wPacote(prPacote);
    std::vector<std::string> wArquivos;
    auto wNota = [&](int prEmp, int prNumero, bool prCancelada) {
      const std::string f = b.Arquivo() + ".p" + std::to_string(prEmp) + "-" + std::to_string(prNumero) + ".xml";
      std::ofstream(f) << "<CompNfse>"
                       << (prCancelada ? "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00"
                                         "</DataHoraCancelamento></Confirmacao></NfseCancelamento>"
                                       : "")
                       << "<Nfse><InfNfse><Numero>" << prNumero
                       << "</Numero><DataEmissao>2024-03-07</DataEmissao><Servico><Valores><ValorServicos>250.00"
                          "</ValorServicos><BaseCalculo>250.00</BaseCalculo></Valores><ItemListaServico>0107"
                          "</ItemListaServico></Servico><PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>"
                          "12345678000195</Cnpj></CpfCnpj></IdentificacaoPrestador><RazaoSocial>P</RazaoSocial>"
                          "</PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>"
                       << (prEmp == 1 ? "11222333000181" : "44555666000199")
                       << "</Cnpj></CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
      wArquivos.push_back(f);
      return f;
    };
    const std::vector<std::string> wPrimeira{wNota(1, 31, false), wNota(1, 32, true), wNota(1, 33, false)};
    const std::vector<std::string> wSegunda{wNota(2, 41, true), wNota(2, 42, false)};
    std::vector<std::string> wTerceira = wPrimeira;
    wTerceira.push_back(wNota(1, 34, true));
    std::vector<std::string> wRetidas, wVisto, wAchados;
    const TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas);
    TPackagesUtil::RegistraTela(cTela, [&](const TPedidoTela& prPedido) {
      wConfirma(prPedido);
      for (const TObjetoTela& o : prPedido.FObjetos)
        if (auto* L = dynamic_cast<TInconsistencias_KVT*>(o.FComponente ? o.FComponente : o.FObjeto))
          for (const auto& i : L->Itens()) wVisto.push_back(i.FMensagem);
    });
    struct TExecucao {
      int Empresa;
      const std::vector<std::string>* Arquivos;
      int Reservadas;  // keys of services another user takes before the run
    };
    for (const TExecucao& x : {TExecucao{1, &wPrimeira, 0}, TExecucao{2, &wSegunda, 0}, TExecucao{1, &wTerceira, 4}}) {
      SCOPED_TRACE("empresa " + std::to_string(x.Empresa) + ", pacote " + std::to_string(prPacote));
      if (x.Reservadas > 0) {
        TComponent wDono(nullptr);
        TLancamentoServicoMGR* s = TLancamentoServicoMGR::CreateMgr(&wDono, false, false);
        s->SetConexao(&b.Conexao());
        s->GetChaveLancamento(x.Empresa, 0, x.Reservadas);
      }
      const int64_t wUltima =
          b.Conexao().ValorSQL("select coalesce(max(BDCHAVE), 0) from OKA_EMP_TMOVSER").AsInt64Def();
      wVisto.clear();
      ImportaNFSeMarco(x.Empresa, *x.Arquivos, true);
      EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
      for (const std::string& m : wVisto) {
        const size_t a = m.find("chave '"), z = m.find("': ");
        if (m.find(cCancelada) == std::string::npos || a == std::string::npos || z == std::string::npos) continue;
        const std::string K = m.substr(a + 7, z - a - 7);
        const auto r = b.Conexao().ConsultaSQL(
            "select TRIM(BDNUMDOCINI), BDCODSITNF from OKA_EMP_TMOVSER where BDCODEMP = " +
            std::to_string(x.Empresa) + " and BDCHAVE = " + K);
        EXPECT_EQ(r.size(), 1u) << m;
        if (r.size() != 1) continue;
        EXPECT_GT(std::stoll(K), wUltima + x.Reservadas) << m;
        wAchados.push_back(std::to_string(x.Empresa) + ": nota " + r[0][0].AsString() + " situação " +
                           r[0][1].AsStringDef() + " sob a chave " + K);
      }
      EXPECT_TRUE(LivrosConferem(b.Conexao()));
      const auto o = OrfaosDocumentos(b.Conexao());
      EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
      EXPECT_EQ(b.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP").AsInt64Def(), 0);
    }
    TPackagesUtil::RemoveTela(cTela);
    for (const auto& f : wArquivos) std::remove(f.c_str());
    return std::pair{wAchados, RetratoBanco(b.Conexao())};
  };
  const auto [wAchadosMemoria, wRetratoMemoria] = wImporta(0);
  // One cancelled note per run pointed out, each by the key it is stored under.
  ASSERT_EQ(wAchadosMemoria.size(), 3u);
  for (size_t i = 0; i < wAchadosMemoria.size(); ++i)
    EXPECT_NE(wAchadosMemoria[i].find(std::string(i == 1 ? "2: nota 41" : i == 0 ? "1: nota 32" : "1: nota 34")),
              std::string::npos)
        << wAchadosMemoria[i];
  for (int wPacote : {2, 1}) {
    const auto [wAchados, wRetrato] = wImporta(wPacote);
    EXPECT_EQ(wAchados, wAchadosMemoria) << wPacote;
    EXPECT_EQ(DiferencasRetrato(wRetratoMemoria, wRetrato), "") << wPacote;
  }
}

}  // namespace ImportacaoNFSeChavesSessaoTest_
}  // namespace escrita::teste
