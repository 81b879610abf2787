#pragma once
// Plan rows and composed bases stored as the plan screen stores them, for the tests of the plan
// manager and its appliers.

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
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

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

// The host's plan-application screen for a period run of company prEmpresa, plan prPlano, March
// 2024: its controls handed to the run, and the consultation of the entry, exit or service screen
// of the kind.
struct TTelaPlanoPeriodo {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT Empresa{&Dono}, Plano{&Dono}, Chave{&Dono}, Participante{&Dono}, SAT{&Dono};
  TEdit_Date_Padrao_KVT DataIni{&Dono}, DataFim{&Dono};
  TEdit ChaveIni{&Dono}, ChaveFim{&Dono}, DocIni{&Dono}, DocFim{&Dono};
  TMaskEdit Natureza{&Dono};
  TComboBox Pagamento{&Dono};
  TEdit_Numerico_Padrao_KVT VlrIgual{&Dono}, VlrMenor{&Dono}, VlrMaior{&Dono};
  TInconsistencias_KVT Inconsistencias{nullptr};
  TStringList Documentos;

  TTelaPlanoPeriodo(int prEmpresa, int prPlano);
  void Liga(TPlanoTrocaLancamentosMGR& prRun, TTipoLancTroca prTipo);

private:
  int FEmpresa;
};

}  // namespace teste
}  // namespace escrita
