#pragma once
// Repeated-entry check of the entry screens: before an incoming, outgoing or service entry is
// saved, whether the document or one of its items is already booked for the company, by the
// installation's repeated-entry switches (OKA_BASE_TCONFLANCREPETIDOS). Reads only.

#include <string>

#include "core/uClasses_YK.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TComponent;

// prMov: movement kind (TTipoMovimento); prChave/prOrdem: the entry and item being edited (0 when
// new); prNrDoc/prNrDocAte: first and last numbers (whole numbers for goods entries); prNatOp: the
// item's nature (a whole number for goods entries); prCODATVM: municipal activity (a number or
// Null); prData: entry date (incoming) or issue date; prEquipSat: SAT equipment of a model-59 exit;
// prIsMemory: the item is held in memory and is excluded by key and order (goods only).
// Any other movement kind finds nothing. A goods number or nature that is not a whole number
// raises before any query runs.
TLancamentoRepetido GetExisteChaveLanEntSaiSer(TComponent* prOwner, int prMov, int prCodEmp, int prChave, int prOrdem,
                                               const std::string& prNrDoc, const std::string& prNrDocAte,
                                               int prModelo, const std::string& prNatOp,
                                               const std::string& prEspecie, const std::string& prSerie,
                                               const std::string& prSubSerie, const Variant& prCODATVM,
                                               int prCODTER, TDateTime prData, const std::string& prCHAVENF,
                                               int prEquipSat, bool prIsMemory);

// The statement the check opens ("" for a movement kind it does not serve), and whether a match
// stands for the whole document (FNotaRep).
std::string GetSQLLancamentoRepetido(TComponent* prOwner, int prMov, int prCodEmp, int prChave, int prOrdem,
                                     const std::string& prNrDoc, const std::string& prNrDocAte, int prModelo,
                                     const std::string& prNatOp, const std::string& prEspecie,
                                     const std::string& prSerie, const Variant& prCODATVM, int prCODTER,
                                     TDateTime prData, const std::string& prCHAVENF, int prEquipSat,
                                     bool prIsMemory, bool& prNotaRep);

}  // namespace escrita
