// A SPED file of the scheduler run through the unattended front end as the scheduler runs it (the
// facade's settings, the run, its confirmation): what the same file stores on a second run, and in
// another company.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSped.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedAgendadaTest_ {

const char* const cTelaSpedAgendada = "TfrImportacaoSpedTreeView";

std::string ChaveAgendada(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// A C100 line of March 2024: side, model, number, key, total.
std::string C100Agendada(const std::string& prOper, const std::string& prModelo, const std::string& prNum,
                         const std::string& prChave, const std::string& prData, const std::string& prTotal) {
  std::vector<std::string> f(30);
  f[1] = "C100";
  f[2] = prOper;
  f[3] = prOper == "1" ? "0" : "1";
  f[4] = "F1";
  f[5] = prModelo;
  f[6] = "00";
  f[7] = "1";
  f[8] = prNum;
  f[9] = prChave;
  f[10] = prData;
  f[11] = prData;
  f[12] = prTotal;
  f[13] = "0";
  f[16] = prTotal;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

std::vector<std::string> ArquivoAgendado(const std::string& prCNPJ) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0990|3|",
          "|C001|0|",
          C100Agendada("0", "55", "10", ChaveAgendada(10), "05032024", "100,00"),
          C100Agendada("1", "55", "20", ChaveAgendada(20), "10032024", "50,00"),
          C100Agendada("1", "55", "21", ChaveAgendada(21), "12032024", "70,00"),
          "|C990|5|",
          "|9999|10|"};
}

class ImportacaoSpedAgendada : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRetidas;
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (1, 'Matriz', 3550308, "
        "'12.345.678/0001-95')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (4, 'Outra', 3550308, "
        "'98.765.432/0001-98')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor "
        "cadastrado', '11.222.333/0001-81', '111', 3550308)");
    TPackagesUtil::RegistraTela(cTelaSpedAgendada,
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas));
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaSpedAgendada);
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }

  std::string Grava(const std::vector<std::string>& prLinhas) {
    const std::string wNome =
        (std::filesystem::temp_directory_path() /
         ("sped-agendada-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) + ".txt"))
            .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }

  // One scheduler run of March 2024 of the file for the company: the front end's run, then the
  // confirmation the scheduler asks of the importer (a SPED run brings its own review); the
  // messages of the run.
  std::vector<std::string> Agendada(int prEmpresa, const std::string& prArquivo,
                                    const TContextoImportacao* prContexto = nullptr,
                                    const std::function<void(TImportacaoSpedMGR&)>& prAntesDaConfirmacao = {}) {
    auto* f = new TImportacaoSped(FDono.get(), tdSpedFiscal, false, true, false);
    f->FCodEmp = prEmpresa;
    f->SetPeriodo(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    TImportacaoSpedMGR* m = f->GetImportacaoSped();
    m->SetSpedTrovoTipoMov("Ambos");
    m->SetArquivo(prArquivo);
    m->SetInconsistenciaKVT(new TInconsistencias_KVT(m));
    EXPECT_TRUE(f->IniciaProcesso());
    if (prAntesDaConfirmacao) prAntesDaConfirmacao(*m);
    std::unique_ptr<TUtilImportacao_Padrao_Treeview> u(m->GetUtilImportacao());
    u->SetCodEmp(prEmpresa);
    u->SetInconsistencias(m->GetInconsistenciasKVT());
    u->SetTipoImportacaoAutomatica(tiaTrovo);
    u->SetSemTela(true);
    if (prContexto) u->SetContexto(*prContexto);
    u->ExecutaImportacao();
    for (const auto& l : u->GetLinhasRetidas()) FRetidas.push_back(l);
    return m->GetInconsistenciasKVT()->LinhasExibicao();
  }

  std::vector<std::string> Documentos(const std::string& prTabela, int prEmp) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL("SELECT BDNUMDOCINI, CAST(BDDATAEMISSAO AS VARCHAR(10)) FROM " + prTabela +
                                           " WHERE BDCODEMP = " + std::to_string(prEmp) +
                                           " ORDER BY CAST(BDNUMDOCINI AS INTEGER)"))
      r.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef());
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The scheduler's run looks for the file's keys already stored before it imports (as the attended
// and command runs do), and its confirmation records the messages that name no row (the keys found)
// although several nodes of the SPED importer (D400, D411, daily summary...) record no movement.
TEST_F(ImportacaoSpedAgendada, TheSameFileRunTwiceByTheSchedulerStoresItsDocumentsOnce) {
  const std::vector<std::string> wEntradas = {"10|2024-03-05"};
  const std::vector<std::string> wSaidas = {"20|2024-03-10", "21|2024-03-12"};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195"}, {"outra empresa", 4, "98765432000198"}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(ArquivoAgendado(c.FCNPJ));
    const auto wPrimeira = Agendada(c.FEmpresa, wArq);
    EXPECT_EQ(Documentos("OKA_EMP_TMOVENT", c.FEmpresa), wEntradas) << ::testing::PrintToString(wPrimeira);
    EXPECT_EQ(Documentos("OKA_EMP_TMOVSAI", c.FEmpresa), wSaidas);
    ConfereLivros();
    const auto wSegunda = Agendada(c.FEmpresa, wArq);
    EXPECT_EQ(Documentos("OKA_EMP_TMOVENT", c.FEmpresa), wEntradas) << ::testing::PrintToString(wSegunda);
    EXPECT_EQ(Documentos("OKA_EMP_TMOVSAI", c.FEmpresa), wSaidas);
    int wAvisos = 0;
    for (const std::string& t : wSegunda)
      if (t.find("não importada, a mesma já se encontra na base!") != std::string::npos) ++wAvisos;
    EXPECT_EQ(wAvisos, 3) << ::testing::PrintToString(wSegunda);
    ConfereLivros();
  }
  // The other company's runs left the first one's rows as they were.
  EXPECT_EQ(Documentos("OKA_EMP_TMOVENT", 1), wEntradas);
  EXPECT_EQ(Documentos("OKA_EMP_TMOVSAI", 1), wSaidas);
}

// Messages of a scheduler SPED run that name no row (the keys already stored) are recorded for the
// schedule's run under the file's name, the run marked as having inconsistencies; the confirmation
// completes and the documents of the file are not stored again. Another schedule's run in another
// company records its own rows only.
TEST_F(ImportacaoSpedAgendada, MessagesNamingNoRowAreRecordedForTheScheduleAndItsConfirmationCompletes) {
  SQL("INSERT INTO PZN_EMP_TCONF_TORVANE (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTROVO, BDORDEMAGENDAMENTO, "
      "BDTIPOPROCESSO, BDCODSTATUS) VALUES (5, 1, 3, 1, 4, 0)");
  SQL("INSERT INTO PZN_EMP_TCONF_TORVANE (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTROVO, BDORDEMAGENDAMENTO, "
      "BDTIPOPROCESSO, BDCODSTATUS) VALUES (6, 4, 3, 1, 4, 0)");
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    int FAgendamento;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195", 5}, {"outra empresa", 4, "98765432000198", 6}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(ArquivoAgendado(c.FCNPJ));
    const std::string wNome = std::filesystem::path(wArq).filename().string();
    TContextoImportacao wContexto;
    wContexto.WP_AGENDAMENTO = c.FAgendamento;
    wContexto.WP_EMPRESA = c.FEmpresa;
    wContexto.WP_PLANO_TROVO = 3;
    wContexto.WP_ORDEM_AGENDAMENTO = 1;
    wContexto.WP_TIPOPROCESSO_TORVANE = 4;
    wContexto.WP_NOMEARQUIVOSPED = wArq;
    Agendada(c.FEmpresa, wArq);
    const std::string wTorvaneA = "SELECT BDARQ, BDMOVIMENTO, BDNRDOC, BDINCONSISTENCIA FROM PZN_EMP_TCONF_TORVANEA "
                                  "WHERE BDCODAGENDAMENTO = " + std::to_string(c.FAgendamento) +
                                  " AND BDCODEMP = " + std::to_string(c.FEmpresa) +
                                  " AND BDINCONSISTENCIA CONTAINING 'já se encontra na base' ORDER BY BDCODARQ";
    EXPECT_TRUE(Con().ConsultaSQL(wTorvaneA).empty());
    const auto wSegunda = Agendada(c.FEmpresa, wArq, &wContexto);
    std::vector<std::string> wEsperadas;
    for (int n : {10, 20, 21})
      wEsperadas.push_back(wNome + "|0|Chave: " + TChaveNFE::GetMask(ChaveAgendada(n)) +
                           " não importada, a mesma já se encontra na base!");
    std::vector<std::string> wGravadas;
    for (const auto& l : Con().ConsultaSQL(wTorvaneA)) {
      EXPECT_GE(l[1].AsInteger(), 0);
      wGravadas.push_back(l[0].AsStringDef() + "|" + l[2].AsStringDef() + "|" + l[3].AsStringDef());
    }
    std::sort(wGravadas.begin(), wGravadas.end());
    std::sort(wEsperadas.begin(), wEsperadas.end());
    EXPECT_EQ(wGravadas, wEsperadas) << ::testing::PrintToString(wSegunda);
    EXPECT_EQ(Con().ValorSQL("SELECT BDCODSTATUS FROM PZN_EMP_TCONF_TORVANE WHERE BDCODAGENDAMENTO = " +
                             std::to_string(c.FAgendamento))
                  .AsInt64Def(),
              2);
    EXPECT_EQ(Documentos("OKA_EMP_TMOVENT", c.FEmpresa), std::vector<std::string>{"10|2024-03-05"});
    EXPECT_EQ(Documentos("OKA_EMP_TMOVSAI", c.FEmpresa), (std::vector<std::string>{"20|2024-03-10", "21|2024-03-12"}));
    ConfereLivros();
  }
  // Each schedule's run holds its own company's rows only.
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM PZN_EMP_TCONF_TORVANEA WHERE BDCODAGENDAMENTO = 5 AND BDCODEMP <> 1")
                .AsInt64Def(),
            0);
}

// A finding on a node of the SPED run that records no kind of movement (daily summaries, D400...,
// as the review's checks name their node and row) is recorded for the schedule under the file, as
// one naming no row; the confirmation completes and the run's documents are stored.
TEST_F(ImportacaoSpedAgendada, AFindingOnANodeWithoutMovementIsRecordedUnderTheFile) {
  SQL("INSERT INTO PZN_EMP_TCONF_TORVANE (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTROVO, BDORDEMAGENDAMENTO, "
      "BDTIPOPROCESSO, BDCODSTATUS) VALUES (7, 4, 3, 1, 4, 0)");
  const std::string wArq = Grava(ArquivoAgendado("98765432000198"));
  TContextoImportacao wContexto;
  wContexto.WP_AGENDAMENTO = 7;
  wContexto.WP_EMPRESA = 4;
  wContexto.WP_PLANO_TROVO = 3;
  wContexto.WP_ORDEM_AGENDAMENTO = 1;
  wContexto.WP_TIPOPROCESSO_TORVANE = 4;
  wContexto.WP_NOMEARQUIVOSPED = wArq;
  std::string wNodo;
  Agendada(4, wArq, &wContexto, [&](TImportacaoSpedMGR& prImp) {
    for (TDAOFactory* d : prImp.GetListaDAOImportacao())
      if (d && TUtilImportacao_Padrao_YK_Treeview::CodigoMovimento(d) < 0 && !d->GetDescricaoTreeViewImportacao().empty()) {
        wNodo = d->GetDescricaoTreeViewImportacao();
        break;
      }
    ASSERT_FALSE(wNodo.empty());
    TInconsistencias_KVT* l = prImp.GetInconsistenciasKVT();
    const TListaPK k{{"BDCODEMP", Variant(4)}};
    l->Add_Erro("Resumo sem valor", false, &k);
    l->MarcaDescricaoNodo(l->Count() - 1, wNodo);
  });
  EXPECT_EQ(Con().ConsultaSQL("SELECT BDARQ, BDNRDOC, BDINCONSISTENCIA FROM PZN_EMP_TCONF_TORVANEA WHERE "
                              "BDCODAGENDAMENTO = 7 AND BDINCONSISTENCIA = 'Resumo sem valor'")
                .size(),
            1u)
      << wNodo;
  EXPECT_EQ(Con().ValorSQL("SELECT BDARQ FROM PZN_EMP_TCONF_TORVANEA WHERE BDCODAGENDAMENTO = 7 AND "
                           "BDINCONSISTENCIA = 'Resumo sem valor'")
                .AsStringDef(),
            std::filesystem::path(wArq).filename().string());
  EXPECT_EQ(Con().ValorSQL("SELECT BDCODSTATUS FROM PZN_EMP_TCONF_TORVANE WHERE BDCODAGENDAMENTO = 7").AsInt64Def(), 2);
  EXPECT_EQ(Documentos("OKA_EMP_TMOVSAI", 4), (std::vector<std::string>{"20|2024-03-10", "21|2024-03-12"}));
  ConfereLivros();
}

}  // namespace ImportacaoSpedAgendadaTest_
