#pragma once
// What the importers of cash-register reading files share. PAF-ECF and MRC: the machine and reading
// managers of a run with their session list, the writers of the per-CFOP lines and their Simples
// Nacional rows with the company's action plans, and the machines of the run, staged once each. The
// comma-separated layouts of a stored reading's lines (C425, C490): the reading of their files, the
// stored machine and reading of each line, and the run both importers share.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TDAOFactory;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TImportacaoRedZVARCFOP;
class TImportacaoRedZSimples;
class TInconsistencias_KVT;
class TfrStatusProcesso;

// The machine registry (the company's stored machines in its lookup) and the reading manager of a
// run, both on their session tables, owned by prDono.
void CriaDAOsLeiturasRedZ(TComponent* prDono, int prCodEmp, TOKA_BASE_TCADMAQMRCMGR*& prMaquinas,
                          TOKA_EMP_TREDZMGR*& prLeituras);

// The session managers of the machines, the readings and every staged child of theirs, added to
// prLista once each: a failed run leaves none of their rows in the session tables.
void JuntaSessaoLeiturasRedZ(std::vector<TDAOFactory*>& prLista, TOKA_BASE_TCADMAQMRCMGR* prMaquinas,
                             TOKA_EMP_TREDZMGR* prLeituras);

// The per-CFOP line writer and its Simples Nacional rows over the reading manager, with the action
// plans of the current connection (created into prPlano).
void PreparaGravadoresLinhasRedZ(TOKA_EMP_TREDZMGR* prLeituras, TImportacaoRedZVARCFOP& prVarCFOP,
                                 TImportacaoRedZSimples& prSimples,
                                 std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR>& prPlano);

// The machines of a run by number and serial. A machine met first is staged with the next order of
// the run and, when the company has it stored, the stored order in BDEDITCHAVE; the readings take
// the stored order (BDALTORDEMMAQ 0) or the run's (1).
class TMaquinasLeiturasRedZ {
public:
  struct TMaquina {
    int Ordem = 0, AltOrdem = 0, Sequencia = 0;
  };
  // Fills the staged row's own columns (type, species, series...), given the stored machine when the
  // company has it (the registry's lookup positioned on it), else null.
  using TColunas = std::function<void(TOKA_BASE_TCADMAQMRCMGR& prNova, TOKA_BASE_TCADMAQMRCMGR* prGravada)>;

  void Limpa() {
    FMaquinas.clear();
    FSequencia = 0;
  }
  TMaquina Maquina(TOKA_BASE_TCADMAQMRCMGR* prRegistro, int prCodEmp, int prNumero, const std::string& prSerie,
                   const TColunas& prColunas);
  // The run's machine of that number and serial (Sequencia 0 when the run has none).
  TMaquina Da(int prNumero, const std::string& prSerie) const;
  // Machines staged so far.
  int Quantidade() const { return FSequencia; }

private:
  std::map<std::pair<int, std::string>, std::pair<int, int>> FMaquinas;
  int FSequencia = 0;
};

// A field of a comma-separated line out of the layout: the file is refused.
struct TForaLayoutLinhaRedZ {};
// An integer of a line (an optional minus sign and up to nine digits).
int InteiroLinhaRedZ(const std::string& prTexto);
// A decimal of a line, a point as decimal separator, up to four decimals (empty: 0); a minus sign
// only with prSinal.
Currency DecimalLinhaRedZ(const std::string& prTexto, bool prSinal = false);

// Reads the lines of a comma-separated file of a stored reading's lines: blank lines skipped, the
// fields at every comma (trimmed), at least prMinCampos and at most prMaxCampos, field 3 the date
// (yyyymmdd). Each line goes to prLinha with its date and whether it lies in the period; prLinha may
// throw TForaLayoutLinhaRedZ. A line dated outside the period is then told ("... fora do filtro
// informado!"). A line out of the
// layout is told with the file and the line ("Arquivo fora do layout padrão! ...") and ends the
// reading: false, as for a file not found.
bool LeArquivoLinhasRedZ(
    const std::string& prArquivo, TInconsistencias_KVT* prInconsistencias, TDateTime prIni, TDateTime prFim,
    size_t prMinCampos, size_t prMaxCampos,
    const std::function<void(const std::vector<std::string>& prCampos, TDateTime prData, const std::string& prNome,
                             int prLinha, bool prNoPeriodo)>& prLinha);

// The company's stored machine and reading of each line, looked up once each (a miss is asked
// again, and told, at every line).
class TLeiturasGravadasRedZ {
public:
  void Limpa() {
    FOrdensMaq.clear();
    FChaves.clear();
  }
  // The order of the company's machine of that number and serial in the registry's lookup; 0, told,
  // when it has none.
  int OrdemMaquina(TOKA_BASE_TCADMAQMRCMGR* prRegistro, int prNumero, const std::string& prSerie, TDateTime prData,
                   TInconsistencias_KVT* prInconsistencias);
  // The key of the machine's stored reading of the day; 0 for a machine order of 0, or, told, when
  // the company has no such reading.
  int Chave(int prCodEmp, int prOrdemMaq, TDateTime prData, TInconsistencias_KVT* prInconsistencias);

private:
  std::map<std::pair<int, std::string>, int> FOrdensMaq;
  std::map<std::pair<int, double>, int> FChaves;
};

// The run of an import of a stored reading's lines (C425, C490): every line of every file read
// before anything is staged (a line out of the layout leaves nothing), then each line staged with
// the progress bar and Ctrl-C between lines, the steps after the lines, and the review. A failing
// step discards the session and tells its error ("Erro ao importar o registro C4x0: ..."); a
// cancelled run discards the session. The importer gives the per-register steps.
class TImportacaoLinhasRedZMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoLinhasRedZMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoLinhasRedZMGR(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

  void Execute() override;

  void SetArquivos(const std::vector<std::string>& prArquivos) { FArquivo.FFileList = prArquivos; }
  void SetProgressBar(TfrStatusProcesso* p) { FStatus = p; }

  int GetLinhasLidas() const { return FLidas; }
  int GetLinhasGravadas() const { return FGravadas; }
  bool GetCancelado() const { return FCancelado; }
  bool GetRecusado() const { return FRecusado; }

protected:
  // The register of the lines ("C425"), for the error line, and the progress bar's caption.
  virtual const char* RegistroLinhas() const = 0;
  virtual const char* RotuloExtracao() const = 0;
  // Reads one file into the importer's lines; false refuses the run (already told).
  virtual bool LeArquivo(const std::string& prArquivo) = 0;
  virtual size_t QtdeLinhas() const = 0;
  // Stages line prIndice of those read.
  virtual void GravaLinha(size_t prIndice) = 0;
  // The lines read are no longer needed.
  virtual void LimpaLinhas() = 0;
  // After every line is staged (not on a cancelled run).
  virtual void AposLinhas() {}
  // Before the review opens.
  virtual void AntesRevisao() {}

  // The components this importer owns now, and those it came to own since (the run's objects).
  std::vector<TComponent*> ComponentesAtuais();
  void GuardaObjetosRun(const std::vector<TComponent*>& prAntes);
  // Frees the run's objects and the lists over them; the run's look-ups start over.
  void LiberaObjetosRun();
  void LimpaLeiturasRun() {
    FLeiturasGravadas.Limpa();
    FRedZSessao.clear();
  }
  // One session reading per company, machine and date, appended beside the others, under the key
  // of the stored reading it stands for.
  void SetDadosLancamentoRedZ(int prOrdemMaq, int prChave, TDateTime prData);

  TfrStatusProcesso* FStatus = nullptr;
  TOKA_EMP_TREDZMGR* FReducaoZDAO = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FMaquinaMRCDAO = nullptr;
  bool FCancelado = false, FRecusado = false;
  int FLidas = 0, FGravadas = 0;
  TLeiturasGravadasRedZ FLeiturasGravadas;

private:
  std::vector<TComponent*> FObjetosRun;
  std::map<std::pair<int, double>, bool> FRedZSessao;
};

}  // namespace escrita
