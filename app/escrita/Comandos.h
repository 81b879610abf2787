#pragma once
// The commands of the command-line host, as plain data: each group of subcommands ("banco", ...)
// describes its commands and their options here, and main.cpp (the one unit that includes the
// command-line parser) turns them into the command line.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace escrita {
class TConexaoBanco;
class TComponent;
class TGIADIME_GERADA_PADRAOMGR;
class TApuracao_Padrao_MGR;
class TCheckBox;
class TExportacao_GIA_Padrao_MGR;
class TInconsistencias_KVT;
class TImportacaoSATCFeMGR;
class TfrStatusProcesso;
struct TItemInconsistencia;
struct TDateTime;
}

namespace escrita::app {

// Exit code of a command that failed on bad input or a failed operation.
constexpr int cSaidaErro = 1;
// Exit code of a command line that could not be understood.
constexpr int cSaidaUso = 2;

// A text option "--nome VALOR" of a command.
struct TOpcaoComando {
  std::string Nome;  // with its dashes: "--banco"
  std::string Descricao;
  bool Obrigatoria = false;  // a command line without it is refused (exit 2)
  bool Sinal = false;        // "--nome" alone, without a value (given: the value "sim")
};

// Values given that the command cannot take (a CNPJ with a wrong check digit, an unknown state): the
// command line is wrong, not the operation. One line, exit code 2.
class EUsoComando : public Exception {
public:
  using Exception::Exception;
};

// Values of the options given, by option name ("--banco"); an option not given is absent.
using TValoresOpcoes = std::map<std::string, std::string>;

struct TComando {
  std::string Nome;
  std::string Descricao;
  std::vector<TOpcaoComando> Opcoes;
  // Runs the command and answers the exit code; errors raise Exception (one line, Portuguese).
  std::function<int(const TValoresOpcoes&)> Executa;
  // Description of the paths that follow the options (empty: the command takes none). They reach
  // the command as the values "#0", "#1" ... (ArgumentosDados).
  std::string Argumentos{};
  // Ctrl-C ends the command at once, as the default action would (a command that cleans up after
  // a kill by itself). Otherwise Ctrl-C is recorded and the command stops at its next checkpoint
  // (platform/kvt/Interrupcao.h): what a long command must do is said there and by AntesDePublicar.
  bool CtrlCEncerra = false;
};

// The paths given after the options, in order.
inline std::vector<std::string> ArgumentosDados(const TValoresOpcoes& prOpcoes) {
  std::vector<std::string> w;
  for (size_t i = 0;; ++i) {
    auto it = prOpcoes.find("#" + std::to_string(i));
    if (it == prOpcoes.end()) return w;
    w.push_back(it->second);
  }
}

struct TGrupoComandos {
  std::string Nome;
  std::string Descricao;
  std::vector<TComando> Comandos;
};

TGrupoComandos ComandosBanco();
TGrupoComandos ComandosEmpresa();
TGrupoComandos ComandosExportar();
TGrupoComandos ComandosImportar();
TGrupoComandos ComandosGerar();
TGrupoComandos ComandosApurar();
TGrupoComandos ComandosLancamentos();
TGrupoComandos ComandosProdutos();
TGrupoComandos ComandosDctfWeb();
TGrupoComandos ComandosRelatorio();
// "importar nfse" (its own unit).
TComando ComandoImportarNFSe();
namespace importar_nfse {
// The files of the paths given: a file as it is, a folder by its XML, TXT and CSV files,
// recursively, in name order.
std::vector<std::string> ArquivosNFSe(const std::vector<std::string>& prCaminhos);
// "importar nfse --somente-leitura" for company prEmp (its own unit): the files read by the
// processing service, nothing stored; exit 0 only when every file was read.
int SomenteLeitura(const TValoresOpcoes& prOpcoes, int prEmp);
}
// "exportar sintegra" (its own unit).
TComando ComandoExportarSintegra();
// "importar sintegra" (its own unit).
TComando ComandoImportarSintegra();
// "importar cfe-sat" and "importar convenio115" (their own unit).
TComando ComandoImportarCFeSat();
namespace importar_cfe {
// A finding of the CF-e SAT import that kept a file or a coupon out of the run.
bool RecusadoCFe(const std::string& prMensagem);
// What a run of the CF-e SAT import left: its importer (owned by the run's owner, with its findings),
// the lines of the coupons the review held back and the documents it wrote.
struct TImportacaoCFe {
  TImportacaoSATCFeMGR* Importador = nullptr;
  std::vector<std::string> Retidas;
  long long Documentos = 0;
  bool Gravou = false;
};
// The coupons (XML files) of one company and period staged and confirmed without a screen, as
// "escrita importar cfe-sat" runs them; prTer and prNat of 0 come from the company's plan of
// inconsistency actions.
TImportacaoCFe ImportaCFe(TComponent& prDono, int prEmp, TDateTime prIni, TDateTime prFim, int prTer, int prNat,
                          const std::vector<std::string>& prArquivos, TfrStatusProcesso* prBarra);
}  // namespace importar_cfe
TComando ComandoImportarPafEcf();
TComando ComandoImportarMrc();
TComando ComandoImportarC490();
TComando ComandoImportarC425();
TComando ComandoImportarConvenio115();
// "apurar gia-sp" and "exportar gia-sp" (their own unit).
TComando ComandoApurarGiaSp();
TComando ComandoExportarGiaSp();
namespace giasp {
// A month YYYYMM as "MM/AAAA", the period of --inicio and --fim (a bad one is a usage error) and
// the state of a company ("" when it has none); the DIME commands use them too.
std::string Mes(int prRef);
void LePeriodo(const TValoresOpcoes& prOpcoes, TDateTime& prIni, TDateTime& prFim);
std::string EstadoEmpresa(TConexaoBanco& prCon, int prEmp);
}  // namespace giasp
// A state declaration written one file per company and month (GIA-SP, DAPI, GIA-PR, GIA-RJ; their run
// in its own unit): the files of one company and month written into a work folder (the exporter's files,
// refusals and notices), the file name of a company and month, the name of the declaration in the run's
// lines.
struct TResultadoMensal {
  std::vector<std::string> Arquivos, Recusas, Avisos;
};
struct TExportacaoMensal {
  std::string Nome;
  std::function<std::string(int, int)> NomeArquivo;
  std::function<TResultadoMensal(int, int, const std::string&, std::function<bool()>)> Exporta;
};
// Checks every target before any work, writes each company and month with a progress bar (Ctrl-C
// before the next one leaves nothing), publishes the files together, prints a line per file, refusal
// and notice and the summary; 0 only when every file was written.
int ExportaPorEmpresaMes(const TValoresOpcoes& prOpcoes, const TExportacaoMensal& prExportacao);
// The file of one company and month by a state GIA file writer (its owner the caller's): the folder,
// the company, the month and the cancel question set, the writer run; its files, refusals and notices.
TResultadoMensal ExportaMesGIA(TExportacao_GIA_Padrao_MGR& prExportacao, int prEmp, int prRef,
                               const std::string& prPasta, std::function<bool()> prCancelado);
// "apurar gia-es" and "exportar gia-es" (their own unit).
TComando ComandoApurarGiaEs();
TComando ComandoExportarGiaEs();
// "apurar gia-ro" and "exportar gia-ro" (their own unit).
TComando ComandoApurarGiaRo();
TComando ComandoExportarGiaRo();
// "apurar gia-st" and "exportar gia-st" (their own unit).
TComando ComandoApurarGiaSt();
TComando ComandoExportarGiaSt();
// "apurar gia-pr" and "exportar gia-pr" (their own unit).
TComando ComandoApurarGiaPr();
TComando ComandoExportarGiaPr();
// "apurar gia-rj" and "exportar gia-rj" (their own unit).
TComando ComandoApurarGiaRj();
TComando ComandoExportarGiaRj();
// "apurar dapi" and "exportar dapi" (their own unit).
TComando ComandoApurarDapi();
TComando ComandoExportarDapi();
// "apurar dime" and "exportar dime" (their own unit).
TComando ComandoApurarDime();
TComando ComandoExportarDime();
// "importar padrao" (its own unit).
TComando ComandoImportarPadrao();
// "importar duplicatas" (its own unit).
TComando ComandoImportarDuplicatas();
// "importar inventario" (its own unit).
TComando ComandoImportarInventario();
// "importar codigos-ajuste" (its own unit).
TComando ComandoImportarCodigosAjuste();
TComando ComandoImportarProdutosLancamentos();
// "importar erp" and "empresa erp" (their own unit).
TComando ComandoImportarErp();
TComando ComandoEmpresaErp();
// "importar cad-infcom", "importar cad-observacoes" and "importar infcom-notas" (their own unit).
TComando ComandoImportarCadInfCom();
TComando ComandoImportarCadObservacoes();
TComando ComandoImportarInfComNotas();
// "importar parceiro-json" (in the unit of "importar padrao").
TComando ComandoImportarParceiroJson();
// "importar demais-documentos" (in the unit of "importar padrao").
TComando ComandoImportarDemaisDocumentos();
// "troca-global" (its own unit; a command outside the groups).
TComando ComandoTrocaGlobal();
// "exportar reinf" and "empresa reinf" (their own unit).
TComando ComandoExportarReinf();
TComando ComandoEmpresaReinf();
// The EFD-Reinf events of --eventos: "R-2010,R-2020" (also "R2010" or "2010"), each once, in the
// order given, as their ordinals (a name the runs do not take is a usage error).
std::vector<int> LeEventosReinfOrdinais(const std::string& prTexto);
// The EFD-Reinf environment of --ambiente: 1 production (also when not given), 2 restricted.
int LeAmbienteReinf(const TValoresOpcoes& prOpcoes);
// "exportar dctf" (its own unit).
TComando ComandoExportarDctf();
TComando ComandoExportarDipj();
TComando ComandoExportarSva();
TComando ComandoApurarDrcst();
TComando ComandoApurarAdrcst();
TComando ComandoApurarCat42();
TComando ComandoExportarRessarcimentoSt();
TComando ComandoEmpresaSocio();
// "exportar destda", "empresa destda" and "exportar dfc" (their own unit).
TComando ComandoExportarDeSTDA();
TComando ComandoEmpresaDeSTDA();
TComando ComandoExportarDfc();
// "exportar declan-rj", "exportar dcip", "exportar dare-sc" and "exportar nf-gaucha" (their own unit).
TComando ComandoExportarDeclanRj();
TComando ComandoExportarDcip();
TComando ComandoExportarDareSc();
TComando ComandoExportarNFGaucha();
// "exportar nf-paulista" (its own unit).
TComando ComandoExportarNFPaulista();
// "exportar ecredac", "exportar ecredrural" and "empresa credito-acumulado" (their own unit).
TComando ComandoExportarECredAc();
TComando ComandoExportarECredRural();
TComando ComandoEmpresaCreditoAcumulado();
// "exportar perdcomp" and "exportar dmed" (their own units).
TComando ComandoExportarPerdcomp();
TComando ComandoExportarDmed();
TComando ComandoExportarIss();
TComando ComandoEmpresaDmed();
// "empresa gia-estadual|ocorrencia-gia|gia-st|substituto|ajuste-gia-st": the state declarations' data of a company.
std::vector<TComando> ComandosEmpresaDeclaracoesEstaduais();
// "empresa plano-declaracao": a declaration's plan of quadros and formulas from a text file.
TComando ComandoEmpresaPlanoDeclaracao();
TComando ComandoExportarDacon();
TComando ComandoEmpresaDacon();
// "empresa per" and "empresa dcomp" (their own unit).
TComando ComandoEmpresaPer();
TComando ComandoEmpresaDcomp();

// ---- Runs that must not overlap, and databases that take no writes ----------------------------
// The reason a write to prBanco failed, from the database's text prTexto, as a line's beginning
// ("Banco de dados somente para leitura: …/escrita.fdb").
std::string MotivoFalhaGravacao(const std::string& prBanco, const std::string& prTexto);
// Refuses at once, with its reason and prNada ("nada foi importado."), a database in the engine's
// read-only mode: a command that writes never starts on it.
void ExigeBancoGravavel(TConexaoBanco& prCon, const std::string& prNada);

// A run's turn among the runs of the same work on one database: Espera holds the row prId of
// TIMPORTACAO_EXECUCAO by an insert never committed, from a connection of its own, waiting (prAviso
// told once on the errors' output; a try a second, asleep between tries) while another run holds
// it; Ctrl-C or SIGTERM end the wait (EInterrompido with prNada), and after an hour it gives up
// (prDesistencia). A failure that is not another run's hold (a read-only database, no rights, a
// full disk) ends at once with its reason. Libera, the next Espera and the object's end let go.
class TVezExecucao {
public:
  explicit TVezExecucao(const std::string& prBanco);
  ~TVezExecucao();
  TVezExecucao(const TVezExecucao&) = delete;
  TVezExecucao& operator=(const TVezExecucao&) = delete;
  void Espera(const std::string& prId, const std::string& prAviso, const std::string& prDesistencia,
              const std::string& prNada);
  void Libera();

private:
  std::unique_ptr<TConexaoBanco> FTrava;
};

// The turn of the assessment prApuracao ("icms-ipi") of company prEmp's month prRef (YYYYMM), the
// row "APURACAO ICMS-IPI 7 202403": a second run of the same month waits for the first to commit,
// then replaces it.
void EsperaVezApuracao(TVezExecucao& prVez, const std::string& prApuracao, int prEmp, int prRef);

// ---- The months of an "apurar" command ------------------------------------------------------------
// One month of one company in an assessment run: its label ("Empresa 1, 03/2024"), the owner of the
// month's objects and the findings list of its work (printed with the month's lines).
struct TMesApuracao {
  int Empresa = 0, Referencia = 0;  // Referencia YYYYMM
  std::string Rotulo;
  TComponent* Dono = nullptr;
  TInconsistencias_KVT* Lista = nullptr;
};
// How a month's work ended: assessed (committed by the loop), not assessed (its line told), or the
// stored assessment kept (its line told).
enum class TFimMesApuracao { Apurado, NaoApurado, Mantido };
// An assessment command's run over the companies of --empresa and the months of --inicio/--fim: the
// database connected and made the process's, the companies checked, a read-only database refused, a
// progress bar, the months of a company and its assessment Turno ("icms-ipi") one run at a time; each
// month in a transaction of its own (unless Transacao is false: the work keeps its own), committed
// when Mes answers Apurado, rolled back otherwise; Ctrl-C keeps the months committed; a failure is
// the month's one line ("…: não apurada: <reason>"). The counts of the run, for its summary line.
struct TApuracaoMeses {
  std::string Titulo;
  std::string Turno;
  int AnoMinimo = 2009;
  bool Transacao = true;
  // An interruption point checked before each month (the tests' hook), else none.
  const char* PontoAntesDoMes = nullptr;
  // After the connection and its checks: set-up of the run (the formula functions).
  std::function<void(TConexaoBanco&)> Prepara;
  // A company's line refusing all its months (empty: its months are assessed).
  std::function<std::string(TConexaoBanco&, int)> Empresa;
  // The month's work, in its transaction.
  std::function<TFimMesApuracao(TConexaoBanco&, TMesApuracao&)> Mes;
  // After the month is committed and its findings printed: its figures.
  std::function<void(TConexaoBanco&, const TMesApuracao&)> Apurado;
};
struct TContagemApuracao {
  int Feitos = 0, Falhas = 0, Mantidos = 0;
};
TContagemApuracao ApuraMeses(const TValoresOpcoes& prOpcoes, const TApuracaoMeses& prApuracao);
// The months YYYYMM from prIni to prFim.
std::vector<int> MesesDoPeriodo(TDateTime prIni, TDateTime prFim);
// A state declaration's worksheet generated one company and month at a time (GIA-SP, DAPI, GIA-PR,
// GIA-RJ; the run in the unit of ExportaPorEmpresaMes): its name in the run's lines ("DAPI"), its
// command ("dapi"), the state (UF "MG", NomeEstado "de Minas Gerais", DoEstado "de MG"), the column of
// the plan in the state's parameters OKA_BASE_TEMPPAREST + UF (empty: a company without one is not
// refused), the generation manager of a month (owned by the month's owner) and the month's figures.
struct TApuracaoEstadual {
  std::string Nome, Turno, UF, NomeEstado, DoEstado, CampoPlano;
  std::function<TGIADIME_GERADA_PADRAOMGR*(TComponent*)> Cria;
  std::function<void(TConexaoBanco&, const TMesApuracao&)> Apurado;
};
// Refuses a company of another state or without plan, generates each month with --retificadora (a
// month whose posting accounts are missing is not assessed, its findings printed) and prints the
// summary naming the export to run next; 0 only when every month was assessed.
int ApuraPorEmpresaMes(const TValoresOpcoes& prOpcoes, const TApuracaoEstadual& prApuracao);
// One month of a state declaration by its generation manager: its company and month, monthly, the
// month's findings and a --retificadora box (owned by the month's owner, handed by prRetificadora) set,
// the run made; true when it was rolled back, its findings printed.
bool GeraMesEstadual(TApuracao_Padrao_MGR& prGeracao, TMesApuracao& prMes, bool prRetificadora,
                     const std::function<void(TCheckBox*)>& prCaixaRetificadora);

// ---- What an assessment saw of its month -----------------------------------------------------------
// The state of company prEmp's documents of month prRef (with prComFiliais, its branches' too): their
// count, keys, values, situations and last change, headers and product lines, and the month's
// Redução Z readings with their item lines (when it has any), and with prComFiliais (the PIS/COFINS
// assessment) the month's other documents (F100, when it has any), as one text.
std::string MovimentoDoMes(TConexaoBanco& prCon, int prEmp, int prRef, bool prComFiliais);
// Records, in the assessment's transaction, the state prMovimento its month had when it was read.
void RegistraApuracaoMes(TConexaoBanco& prCon, const std::string& prApuracao, int prEmp, int prRef,
                         const std::string& prMovimento);
// The one place an export asks whether the assessment prApuracao of the month it writes is still the
// month's: empty when it is (or was recorded before the months were), else the refusal's text,
// naming the "escrita apurar" command to run.
std::string ApuracaoDesatualizada(TConexaoBanco& prCon, const std::string& prApuracao, int prEmp, int prRef,
                                  bool prComFiliais);

namespace importar {
// The database of the options as the process's connection for the run of one company, which must
// be registered. The run is the only document import of the database while the object lives: it
// holds the import row (TIMPORTACAO_EXECUCAO) from a connection of its own, waiting for another
// run's hold to end first (Ctrl-C stops the wait; after an hour the run gives up). Without it two
// runs of overlapping files, each reading before the other stored, stored the shared notes twice,
// registered each new participant twice and counted each other's notes as their own.
class TConexaoImportacao {
public:
  TConexaoImportacao(const TValoresOpcoes& prOpcoes, int prEmp);
  ~TConexaoImportacao();
  TConexaoImportacao(const TConexaoImportacao&) = delete;
  TConexaoImportacao& operator=(const TConexaoImportacao&) = delete;

private:
  std::unique_ptr<TConexaoBanco> FCon;
  std::unique_ptr<TVezExecucao> FVez;
  int FEmp;
};

// The end of an import's work, before anything is told: once its review wrote the run is done (a
// later Ctrl-C changes nothing); otherwise a Ctrl-C pressed meanwhile ends the command with nothing
// stored.
void FimDaImportacao(bool prGravou);
// The files of the paths given: a file as it is, a folder by its XML files, recursively, in name
// order (a folder without any is refused with its name).
std::vector<std::string> ArquivosNFe(const std::vector<std::string>& prCaminhos);
// A finding that says its document was stored before (by an earlier run): no refusal, it is there.
bool JaGravado(const std::string& prMensagem);
// A finding of the NF-e (Recusado) or of the CT-e import (RecusadoCTe) that kept its document out.
bool Recusado(const std::string& prMensagem);
bool RecusadoCTe(const std::string& prMensagem);
// A finding of the SPED import that kept a line, a document or the file out of the run.
bool RecusadoSped(const std::string& prMensagem);
// The line of a finding as a command tells it: on one line, after the name of the file it came from
// ("notas.xml: ...") unless the message names that file already.
std::string LinhaDaOcorrencia(const TItemInconsistencia& prItem);

// The end of an unattended document import: the one-line summary ("prLidos: n; documentos
// importados: ...; já gravados: ...; inconsistentes: ...; recusados: ..."), then one line per
// finding; prRecusado tells a finding that kept its document out; prMais, when given, ends the
// summary line (counts of the command's own); prJaGravado, when given, tells more findings of a
// document stored before (the command's own review's). Exit 0 only when nothing was refused.
int ResumoImportacao(const TInconsistencias_KVT* prOcorrencias, bool (*prRecusado)(const std::string&),
                     size_t prArquivos, long long prImportados, const char* prLidos = "Arquivos lidos",
                     const std::string& prMais = std::string(),
                     bool (*prJaGravado)(const std::string&) = nullptr);
}

// The text of an authorised NF-e of prEmit to prDest with prItens lines (the demonstration notes).
std::string TextoNFeGerada(const std::string& prEmit, const std::string& prDest, int prNumero, int prItens);
// The text of an authorised Abrasf NFS-e of prPrestador to prTomador (named prNomeTomador, XML-escaped
// by the caller) in the city of IBGE code prIBGE (the demonstration service notes): a service of
// about a thousand reais with ISS at 2%, every third note with the ISS withheld.
std::string TextoNFSeGerada(const std::string& prPrestador, const std::string& prTomador, const std::string& prNomeTomador,
                            int prIBGE, int prNumero);

// How every command's dates are written, for the options' descriptions.
extern const char* const cFormatoData;
// A date of option prOpcao written AAAA-MM-DD or DD/MM/AAAA, from year prAnoMinimo on (else
// EUsoComando naming the option).
TDateTime LeDataComando(const std::string& prOpcao, const std::string& prTexto, int prAnoMinimo = 1900);

// "sim"/"não" of an option (absent: prPadrao; another value: EUsoComando naming the option).
bool LeSimNao(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, bool prPadrao);

// Description of the --banco option.
extern const char* const cDescricaoBanco;
// Connects prCon to the database of the options (--banco, else the default one), which must exist,
// be a database of this system and have the program's whole schema (else one line that says what
// to do: "escrita banco criar", "escrita banco atualizar").
void ConectaBancoAtual(TConexaoBanco& prCon, const TValoresOpcoes& prOpcoes);
// "7" or "7,8,12": the companies' codes, each once, in the order given (a bad code: EUsoComando).
std::vector<int> LeEmpresas(const std::string& prTexto);
// A code of 1 or more given in option prOpcao, its digits alone (absent: 0); any other text is
// EUsoComando "<prDescricao> inválido: "<texto>".".
int LeCodigo(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, const std::string& prDescricao);
// The one company of option prOpcao: LeCodigo with "Código de empresa", and required.
int LeEmpresa(const TValoresOpcoes& prOpcoes, const std::string& prOpcao = "--empresa");
// Refuses (Exception naming "escrita empresa criar") a company of prEmpresas that prCon does not hold.
void ConfereEmpresas(TConexaoBanco& prCon, const std::vector<int>& prEmpresas);

// The output file an option names (prTexto), checked before any work: its folder exists and takes
// new files, and the name is free or a regular file (a device, a folder, a socket or a pipe is never
// replaced). Answers the absolute path; raises one line otherwise, naming prOpcao, the option that
// gave the path ("--saida"; "--pasta" when the command names its files in that folder).
std::string VerificaArquivoSaida(const std::string& prTexto, const std::string& prOpcao = "--saida");
// Why a command's finished file may not take the name prCaminho ("é uma pasta", "não é um arquivo
// comum ..."); empty when the name is free or a regular file.
std::string MotivoDestinoRecusado(const std::string& prCaminho);
// Why prPasta, given in option prOpcao, cannot take a command's files (it does not exist, or it is
// not a folder: "--pasta /dev/null"); empty when it is a folder.
std::string PastaDeSaidaRecusada(const std::string& prPasta, const std::string& prOpcao = "--pasta");
// The folder of --pasta (default: the current one), absolute; refused (PastaDeSaidaRecusada) when it
// cannot take the command's files.
std::string LePastaSaida(const TValoresOpcoes& prOpcoes);

// ---- Files a command writes ------------------------------------------------------------------
// A command writes its files into a work folder beside their places and moves them in only when its
// work is whole: Ctrl-C or a failure leaves no file, and no half of one.
//
//   TPastaTrabalho wTrabalho(wAlvo);          // ".<name>.<process>.XXXXXX" beside wAlvo
//   ... write into wTrabalho.Caminho() ...
//   AntesDePublicar();                         // Ctrl-C meanwhile: EInterrompido, nothing in place
//   PublicaArquivo(wFeito, wAlvo, wErro);      // the user's file mode, renamed into place

// The work folder of the files meant for prAlvo (a file path), made beside it; the folders that
// killed runs left for the same target are removed first (those of running processes stay).
// Removed, with what it holds, when the object goes.
class TPastaTrabalho {
public:
  explicit TPastaTrabalho(const std::string& prAlvo);
  ~TPastaTrabalho();
  TPastaTrabalho(const TPastaTrabalho&) = delete;
  TPastaTrabalho& operator=(const TPastaTrabalho&) = delete;
  const std::string& Caminho() const { return FCaminho; }

private:
  std::string FCaminho;
};

// The work folders of the files meant for prAlvo are ".<name>.<process>.XXXXXX" beside it (the
// prefix, up to the process); RemovePastasTrabalhoAbandonadas removes those whose process is gone.
std::string PrefixoPastaTrabalho(const std::string& prAlvo);
void RemovePastasTrabalhoAbandonadas(const std::string& prAlvo);

// The last checkpoint before a command's finished files take their places: Ctrl-C pressed during
// the work raises EInterrompido ("nenhum arquivo gravado."); otherwise the work is concluded and a
// later Ctrl-C no longer stops it.
void AntesDePublicar();
// Moves the finished file prDe to prPara with the mode a new file of the user gets (the umask);
// false with the reason in prErro when it could not, or when prPara is not a free name or a regular
// file (MotivoDestinoRecusado).
bool PublicaArquivo(const std::string& prDe, const std::string& prPara, std::string& prErro);

}  // namespace escrita::app
