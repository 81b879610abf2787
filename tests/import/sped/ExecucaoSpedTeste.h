#pragma once
// What the SPED import tests (EFD ICMS/IPI and EFD Contribuições files run through the importer as
// the host runs it) share: register lines of bar-separated fields, files written to the temporary
// folder and removed with their owner, the companies, supplier and natures most of them start from,
// the importer of an attended run with its options, the review's stand-in that confirms without a
// screen for the life of an object, the key check and the attended run, the command's run with no
// one to answer, the scheduler's confirmation, a run's findings, rows of a query as texts, an exit
// header the database refuses, the ledger checks, the fixture that holds them, and a whole attended
// run for tests that compare its stored rows with another path's.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {

// The current reference March 2024 for the life of the object, as the host's session keeps it (the
// on-line plan in force is read at the current reference).
struct TReferenciaMarcoSped {
  TReferenciaMarcoSped() { TAmbiente::SetReferenciaAtual(202403); }
  ~TReferenciaMarcoSped() { TAmbiente::SetReferenciaAtual(0); }
};

// The class name under which the SPED import asks for its review screen.
inline constexpr const char* cTelaRevisaoSped = "TfrImportacaoSpedTreeView";

// A register line: its fields, the code first, each behind a bar, and the closing bar.
inline std::string LinhaSpedTeste(const std::vector<std::string>& prCampos) {
  std::string l;
  for (const std::string& c : prCampos) l += "|" + c;
  return l + "|";
}

// Each row of the query as its columns joined by "|" (null as "null"), in the query's order.
inline std::vector<std::string> LinhasSpedTeste(TConexaoBanco& prCon, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : prCon.ConsultaSQL(prSQL)) {
    std::string s;
    for (size_t i = 0; i < l.size(); ++i) s += (i ? "|" : "") + (l[i].IsNull() ? std::string("null") : l[i].AsStringDef());
    r.push_back(s);
  }
  return r;
}

// The city of São Paulo and the two companies the SPED tests import for, both of that city: 1
// "Matriz" (12.345.678/0001-95) and 4 "Outra" (98.765.432/0001-98); prComUF also writes the state
// (26) in their registry.
inline void EmpresasSpedTeste(TConexaoBanco& prCon, bool prComUF) {
  prCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
  const std::string wColunaUF = prComUF ? "BDCODUF, " : "";
  const std::string wUF = prComUF ? "26, " : "";
  for (const auto& [wEmpresa, wCNPJ] : {std::pair{"1, 'Matriz'", "'12.345.678/0001-95'"},
                                        std::pair{"4, 'Outra'", "'98.765.432/0001-98'"}})
    prCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, " + wColunaUF + "BDCNPJEMP) VALUES (" +
                  wEmpresa + ", 3550308, " + wUF + wCNPJ + ")");
}

// Participant 45, the registered supplier of the files ("F1" of their 0150 line), of São Paulo.
inline void FornecedorSpedTeste(TConexaoBanco& prCon) {
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor "
                "cadastrado', '11.222.333/0001-81', '111', 3550308)");
}

// The cities of São Paulo, Rio de Janeiro and abroad (of the states of the codes given) and the
// participants of the EFD Contribuições files ("F1" to "F3" of their 0150 lines): 45 of Rio, 46 of
// São Paulo, 47 abroad.
inline void PrestadoresSpedTeste(TConexaoBanco& prCon, const std::string& prSP, const std::string& prRJ,
                                 const std::string& prEX) {
  prCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', " + prSP +
                ", 3550308)");
  prCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3304557, 'Rio de Janeiro', " +
                prRJ + ", 3304557)");
  prCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (9999999, 'Exterior', " + prEX +
                ", 9999999)");
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador do Rio', "
                "'11.222.333/0001-81', 3304557)");
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Prestador de São Paulo', "
                "'22.333.444/0001-72', 3550308)");
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Tomador do exterior', "
                "'33.444.555/0001-63', 9999999)");
}

// The natures of operation of prNaturezas the registry lacks, each classified by its CFOP.
inline void NaturezasSpedTeste(TConexaoBanco& prCon, const std::vector<int>& prNaturezas) {
  for (int n : prNaturezas)
    if (prCon.ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TNATOP WHERE BDCODNAT = " + std::to_string(n)).AsInteger() == 0)
      prCon.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
                    std::to_string(n / 1000) + "')");
}

// The run's findings, each its message.
inline std::vector<std::string> MensagensSpedTeste(TImportacaoSpedMGR& prImportador) {
  std::vector<std::string> w;
  for (const auto& i : prImportador.GetInconsistenciasKVT()->Itens()) w.push_back(i.FMensagem);
  return w;
}

// How many of the texts hold prParte.
inline int ContaTextosSpedTeste(const std::vector<std::string>& prTextos, const std::string& prParte) {
  int n = 0;
  for (const std::string& t : prTextos) n += t.find(prParte) != std::string::npos;
  return n;
}

// Files of lines (each ended by CR LF: register lines, or a document's text) in the temporary
// folder, named by a prefix, the process, their order and an extension; removed with the object.
class TArquivosSpedTeste {
public:
  explicit TArquivosSpedTeste(std::string prPrefixo) : FPrefixo(std::move(prPrefixo)) {}
  ~TArquivosSpedTeste() {
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }
  TArquivosSpedTeste(const TArquivosSpedTeste&) = delete;
  TArquivosSpedTeste& operator=(const TArquivosSpedTeste&) = delete;

  std::string Grava(const std::vector<std::string>& prLinhas, const std::string& prExtensao = ".txt") {
    const std::string wNome =
        (std::filesystem::temp_directory_path() /
         (FPrefixo + "-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) + prExtensao))
            .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }
  // How many files were written.
  size_t Quantos() const { return FArquivos.size(); }

private:
  std::string FPrefixo;
  std::vector<std::string> FArquivos;
};

// The importer (TImportador: the SPED import or a test's kind of it) of an attended run of the
// period: every option on but those whose fields are named in prDesligadas (e.g.
// "FEditckLancamentoProduto"), its boxes kept in prCaixas, its messages collected. An empty file
// name sets none (the file is given later).
template <class TImportador = TImportacaoSpedMGR>
std::unique_ptr<TImportador> ImportadorSpedTeste(TComponent* prDono, int prEmpresa, TDateTime prIni, TDateTime prFim,
                                                 const std::string& prArquivo,
                                                 std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>>& prCaixas,
                                                 const std::vector<std::string>& prDesligadas = {}) {
  auto w = std::make_unique<TImportador>(prDono);
  w->Inicializa();
  w->SetEmpresa(prEmpresa);
  w->SetDataIni(prIni);
  w->SetDataFim(prFim);
  if (!prArquivo.empty()) w->SetArquivo(prArquivo);
#define ESCRITA_LIGA_SPED_TESTE(Campo, Setter)                                                  \
  {                                                                                             \
    prCaixas.push_back(std::make_unique<TCheckBox_Padrao_KVT>(nullptr));                        \
    prCaixas.back()->SetChecked(std::find(prDesligadas.begin(), prDesligadas.end(), #Campo) ==  \
                                prDesligadas.end());                                            \
    w->Setter(prCaixas.back().get());                                                           \
  }
  ESCRITA_OPCOES_SPED(ESCRITA_LIGA_SPED_TESTE)
#undef ESCRITA_LIGA_SPED_TESTE
  w->SetInconsistenciaKVT(new TInconsistencias_KVT(w.get()));
  return w;
}

// The review screen answered by its stand-in, which confirms without a screen and adds the lines
// it leaves staged to prRetidas, for the life of the object; prAntes, when given, runs each time
// the screen opens, before the confirmation. Registra() puts the stand-in back after a run that took
// the screen's registration with it (the command's own review) or a test that answered it otherwise.
class TRevisaoSpedSemTela {
public:
  explicit TRevisaoSpedSemTela(std::vector<std::string>* prRetidas, std::function<void()> prAntes = {})
      : FRetidas(prRetidas), FAntes(std::move(prAntes)) {
    Registra();
  }
  ~TRevisaoSpedSemTela() { TPackagesUtil::RemoveTela(cTelaRevisaoSped); }
  TRevisaoSpedSemTela(const TRevisaoSpedSemTela&) = delete;
  TRevisaoSpedSemTela& operator=(const TRevisaoSpedSemTela&) = delete;

  void Registra() {
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", FRetidas);
    if (!FAntes) {
      TPackagesUtil::RegistraTela(cTelaRevisaoSped, std::move(wConfirma));
      return;
    }
    TPackagesUtil::RegistraTela(cTelaRevisaoSped, [wAntes = FAntes, wConfirma](const TPedidoTela& p) {
      wAntes();
      wConfirma(p);
    });
  }

private:
  std::vector<std::string>* FRetidas;
  std::function<void()> FAntes;
};

// The command's run without a screen, with no one to answer, however it ends.
inline TResultadoSpedSemTela ExecutaSpedDesassistida(TImportacaoSpedSemTela& prComando) {
  TExecucaoDesassistida d;
  return prComando.Executa();
}

// The scheduler's run of a prepared importer: the file staged, then its review confirmed without a
// screen by the company; the lines the review leaves staged are added to prRetidas. Whether the
// review confirmed is returned.
inline bool ConfirmaSpedAgendada(TImportacaoSpedMGR& prImportador, int prEmpresa, std::vector<std::string>& prRetidas) {
  prImportador.setTipoImportacaoAutomatica(tiaTrovo);
  prImportador.Execute();
  std::unique_ptr<TUtilImportacao_Padrao_Treeview> u(prImportador.GetUtilImportacao());
  u->SetCodEmp(prEmpresa);
  u->SetInconsistencias(prImportador.GetInconsistenciasKVT());
  u->SetSemTela(true);
  const bool wConfirmou = u->ExecutaImportacao();
  for (const auto& l : u->GetLinhasRetidas()) prRetidas.push_back(l);
  return wConfirmou;
}

// The keys of the file checked against the stored notes first, as the host does before a run.
inline void VerificaNotasLancadasSped(TImportacaoSpedMGR& prImportador) {
  prImportador.SetVerificaNotasLancadas(true);
  prImportador.Execute();
  prImportador.SetVerificaNotasLancadas(false);
}

// The attended run as the host runs it: the keys of the file checked first, then the file.
inline void ExecutaSpedAssistida(TImportacaoSpedMGR& prImportador) {
  VerificaNotasLancadasSped(prImportador);
  prImportador.Execute();
}

// The number of the note whose exit header the database refuses while a file is read (0: none),
// while RecusaSaidaSpedTeste is on.
inline int gNotaRecusadaSpedTeste = 0;
// On: the database refuses the exit header of note gNotaRecusadaSpedTeste as a foreign key would
// ("FK_RECUSA"). Off: it refuses nothing again, and the note is cleared.
inline void RecusaSaidaSpedTeste(bool prLiga) {
  gNotaRecusadaSpedTeste = 0;
  if (!prLiga) {
    TDAOFactory::SetFalhaSimuladaPost(nullptr);
    return;
  }
  TDAOFactory::SetFalhaSimuladaPost([](TDAOFactory& d) {
    if (gNotaRecusadaSpedTeste <= 0 || UpperCase(d.GetTableNamePhysicist()) != "OKA_EMP_TMOVSAI") return;
    const TField* n = d.FindField("BDNUMDOCINI");
    if (n && !n->IsNull() && n->AsInteger() == gNotaRecusadaSpedTeste)
      throw EDatabaseError("violation of FOREIGN KEY constraint \"FK_RECUSA\" on table \"OKA_EMP_TMOVSAI\"");
  });
}

// The ledger and orphan checks after a scenario that posts or removes rows.
inline void ConfereLivrosSped(TConexaoBanco& prCon) {
  EXPECT_TRUE(LivrosConferem(prCon));
  EXPECT_TRUE(VinculosTemDono(prCon));
  const auto o = OrfaosDocumentos(prCon);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// The fixture of the SPED import tests: a copy of the template database, the owner of the run's
// objects, the files of the test, the boxes of the options, the other controls an importer is
// handed, the review's stand-in and the lines it held back, with the helpers over them. prPrefixo
// names the test's files; AntesDaRevisao() runs each time the review opens, before it confirms.
class TExecucaoSpedTeste : public ::testing::Test {
protected:
  explicit TExecucaoSpedTeste(std::string prPrefixo = "sped") : FArquivos(std::move(prPrefixo)) {}

  TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TArquivosSpedTeste FArquivos;
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::vector<std::unique_ptr<TComponent>> FEdits;
  std::vector<std::string> FRetidas;
  TRevisaoSpedSemTela FRevisao{&FRetidas, [this] { AntesDaRevisao(); }};

  virtual void AntesDaRevisao() {}

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::string Grava(const std::vector<std::string>& prLinhas) { return FArquivos.Grava(prLinhas); }
  std::vector<std::string> Linhas(const std::string& prSQL) { return LinhasSpedTeste(Con(), prSQL); }
  void ConfereLivros() { ConfereLivrosSped(Con()); }
  // The registry's code of the state of prSigla (empty when it has none).
  std::string UF(const char* prSigla) {
    return Con().ValorSQL(std::string("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '") + prSigla + "'").AsStringDef();
  }
  // A control of kind T (an edit an option of the import reads), kept for the life of the test.
  template <class T>
  T* Controle() {
    FEdits.push_back(std::make_unique<T>(nullptr));
    return static_cast<T*>(FEdits.back().get());
  }
  // A run of prArquivo into prEmpresa (March 2024) of one of three kinds: attended (the keys checked
  // first, the review confirming without a screen), the command's run without anyone to answer, or
  // the scheduler's (its run, then the review without a screen as the scheduler confirms). prPrepara
  // sets the importer up before it reads; prContribuicoes: an EFD Contribuições file. The lines kept
  // back go to FRetidas; the findings of an attended or scheduler run are returned (the command's
  // run keeps its own).
  enum TTipoExecucaoSped { tsAssistida, tsComando, tsAgendador };
  std::vector<std::string> ExecutaSpedPorTipo(TTipoExecucaoSped prTipo, int prEmpresa, const std::string& prArquivo,
                                              bool prContribuicoes,
                                              const std::function<void(TImportacaoSpedMGR&)>& prPrepara) {
    FRetidas.clear();
    if (prTipo == tsComando) {
      TImportacaoSpedSemTela w(prEmpresa, prArquivo);
      w.SetAntesDeLer(prPrepara);
      FRetidas = ExecutaSpedDesassistida(w).FRetidas;
      // The run's own review took the screen's place: the attended runs get it back.
      FRevisao.Registra();
      return {};
    }
    std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
    auto w = ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                 wCaixas);
    if (prContribuicoes) {
      w->SetTipoSped(SpedEFD);
      w->SetIsSpedContribuicoes(true);
    }
    prPrepara(*w);
    if (prTipo == tsAssistida) {
      ExecutaSpedAssistida(*w);
    } else {
      w->SetSpedTrovoTipoMov("Ambos");
      ConfirmaSpedAgendada(*w, prEmpresa, FRetidas);
    }
    return MensagensSpedTeste(*w);
  }
  // The importer of an attended run of March 2024 with every option on but prDesligadas, participant
  // 45 for model documents and nature 5949000 for cancelled notes.
  std::unique_ptr<TImportacaoSpedMGR> ImportadorMarco(int prEmpresa, const std::string& prArquivo,
                                                      const std::vector<std::string>& prDesligadas = {}) {
    auto w = ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                 FCaixas, prDesligadas);
    auto* wTer = Controle<TEdit_Codigo_Search_KVT>();
    wTer->SetValor(45);
    w->SetEditCodTerMod2(wTer);
    auto* wNat = Controle<TMaskEdit_Search>();
    wNat->SetText("5949000");
    w->SetEditCodNatNotasCanc(wNat);
    return w;
  }
};

// A whole attended run of the period with every option on (prContribuicoes: of an EFD
// Contribuições file): the keys checked first, then the file, whose review confirms without a screen
// and adds the lines it leaves staged to prRetidas.
inline void ImportaSpedAssistida(TComponent* prDono, int prEmpresa, TDateTime prIni, TDateTime prFim,
                                 const std::string& prArquivo, std::vector<std::string>& prRetidas,
                                 bool prContribuicoes = false) {
  TRevisaoSpedSemTela wRevisao(&prRetidas);
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
  auto w = ImportadorSpedTeste(prDono, prEmpresa, prIni, prFim, prArquivo, wCaixas);
  if (prContribuicoes) {
    w->SetTipoSped(SpedEFD);
    w->SetIsSpedContribuicoes(true);
  }
  ExecutaSpedAssistida(*w);
  w.reset();
}

}  // namespace escrita::teste
