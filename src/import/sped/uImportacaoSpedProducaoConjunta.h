#pragma once
// The SPED importer's handlers of joint production (K290 to K302): each fills the record of its
// register (uImportacaoProducaoConjunta.h) from the current line and stages one row. They run for
// every such line, whatever the options. K290 and K300 take the company of the run and the month
// of its period; K291/K292 (K301/K302) take the company and the current key of the K290 (K300)
// record, the item code of field 2 and the quantity of field 3 (-1, not written, when it is not a
// number). Registra hands the six handlers to the importer.

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TImportacaoSpedMGR;
class TImportacaoK290;
class TImportacaoK300;
class TImportacaoINSUMOK290_K300;
class TObjListaDAOConsulta;

class TImportacaoSpedProducaoConjunta : public TComponent {
  KVT_CLASS(TImportacaoSpedProducaoConjunta, TComponent)

public:
  // The records (owned) on new import sessions; prSped is the importer whose lines are read.
  TImportacaoSpedProducaoConjunta(TImportacaoSpedMGR* prSped, TObjListaDAOConsulta* prListaObjConsulta = nullptr);
  void Registra();

  void SetDadosK290();
  void SetDadosK291();
  void SetDadosK292();
  void SetDadosK300();
  void SetDadosK301();
  void SetDadosK302();
  // Sends the staged rows of both families when prForce or when the headers written since the last
  // send reach the packet size.
  void CheckWriteK290(bool prForce);
  void CheckWriteK300(bool prForce);

  TImportacaoK290* GetImportacaoK290() const { return FImportacaoK290; }
  TImportacaoK300* GetImportacaoK300() const { return FImportacaoK300; }
  // A quantity of the file: the decimal comma; -1 when the text is no number.
  static Currency GetQuantidade(const std::string& prTexto);

private:
  void SetDadosFilho(TImportacaoINSUMOK290_K300* prFilho, int prCodEmp, int prChave);
  int RefImportacao() const;
  TImportacaoSpedMGR* FSped = nullptr;
  TImportacaoK290* FImportacaoK290 = nullptr;
  TImportacaoK300* FImportacaoK300 = nullptr;
  int FRcK290 = 0;
  int FRcK300 = 0;
  // The header read last is stored already: its items and inputs are skipped with it.
  bool FK290Gravado = false;
  bool FK300Gravado = false;
};

}  // namespace escrita
