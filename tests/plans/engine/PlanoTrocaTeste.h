#pragma once
// Plan rows and composed bases stored as the plan screen stores them, for the tests of the plan
// manager and its appliers.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TComponent;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TPlanoTrocaLancamentosMGR;

namespace teste {

using TAjustePlano = std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>;

// Stores row prChave of plan prPlano for every kind of entry: the series filter prSerie (none when
// empty), what prAjuste sets, then its filter count (unless prConta is false).
void GravaLinhaPlano(TComponent& prDono, int prPlano, int prChave, const std::string& prSerie,
                     const TAjustePlano& prAjuste, bool prConta = true);

// Sets a column of the row being edited by its name.
void ColunaPlano(TOKA_BASE_TPLANOACOESTROCAMGR& prLinha, const char* prColuna, const Variant& prValor);

// The amounts row prChave of plan prPlano adds to (prSoma) or subtracts from the composed base of
// prImposto, as the base dialog stores them.
void GravaBaseComposta(TComponent& prDono, int prPlano, int prChave, TImpostoTroca prImposto, bool prSoma,
                       const std::vector<const char*>& prColunas);

// The host's plan-application screen of a period run: its controls (company of the scenario kit,
// plan prPlano, March 2024) and the consultation of the entry screen of the kind.
struct TTelaPlanoPeriodo {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT Empresa{&Dono}, Plano{&Dono}, Chave{&Dono}, Participante{&Dono}, SAT{&Dono};
  TEdit_Date_Padrao_KVT DataIni{&Dono}, DataFim{&Dono};
  TEdit ChaveIni{&Dono}, ChaveFim{&Dono}, DocIni{&Dono}, DocFim{&Dono};
  TMaskEdit Natureza{&Dono};
  TComboBox Pagamento{&Dono};
  TEdit_Numerico_Padrao_KVT VlrIgual{&Dono}, VlrMenor{&Dono}, VlrMaior{&Dono};
  TCheckBox_Padrao_KVT Lancamento{&Dono}, ICMS{&Dono}, ICMSST{&Dono}, IPI{&Dono}, PIS{&Dono}, Cofins{&Dono}, ISS{&Dono},
      C195{&Dono}, RetIRRF{&Dono}, RetISS{&Dono}, RetGeral{&Dono};
  TInconsistencias_KVT Inconsistencias{nullptr};
  TStringList Documentos;

  explicit TTelaPlanoPeriodo(int prPlano = 70);
  // Ticks the boxes the user ticks most (entry, IPI, PIS, COFINS and ISS).
  void MarcaCaixasPadrao();
  // The consultation the entry screen of the kind (entries, exits, services, Redução Z) shows for
  // the company.
  static std::string Consulta(TTipoLancTroca prTipo);
  static std::string Consulta(bool prSaida) { return Consulta(prSaida ? tltSaidas : tltEntradas); }
  // Hands the controls (edits and check boxes) to the run, for a run of prTipo.
  void Liga(TPlanoTrocaLancamentosMGR& r, TTipoLancTroca prTipo);
  void Liga(TPlanoTrocaLancamentosMGR& r, bool prSaida) { Liga(r, prSaida ? tltSaidas : tltEntradas); }
};

// A program folder with the marker file that switches the applied-exchange log on and a data
// folder, both of the test's own, in force while the object lives.
class TPastasLogPlano {
public:
  explicit TPastasLogPlano(const std::string& prNome);
  ~TPastasLogPlano();

private:
  std::filesystem::path FPrograma, FDados;
};

// The lines of the applied-exchange log of a manager.
std::vector<std::string> LinhasLogPlano(const TOKA_BASE_TPLANOACOESTROCAMGR& prPlano);
// Registries as their screens save them: a nature of operation (classified by its CFOP), an NCM, a
// participant (its state registration when given, inactive when asked).
void NovaNaturezaPlano(TComponent& prDono, int prCodigo);
void NovoNCMPlano(TComponent& prDono, int prCodigo, const std::string& prClassificacao);
void NovoParticipantePlano(TComponent& prDono, int prCodigo, const std::string& prDoc, const std::string& prIE = "",
                           bool prInativo = false);

}  // namespace teste
}  // namespace escrita
