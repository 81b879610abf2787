#pragma once
// A company's configurations of the fiscal-incentive registers, per SPED ICMS parameter set
// (BDCODIGO): the sub-assessments in force from BDVIGINICIAL to BDVIGFINAL (0: open-ended) with
// their percentages, for 1960 (presumed credit), 1970 (incentive percentage; also read by 1975) and
// 1980 (incentive on incoming and outgoing operations). The rows are numbered inside the company by
// the order column BDORDEMCONF1960 / 1970 / 1980 (the database keeps it equal to BDCHAVE). The host
// screens ask the managers whether the row being edited collides with another one.

#include <map>
#include <string>

#include "entries/sped/uOKA_INT_TSPEDICMSCONFPADRAODBMGR.h"

namespace escrita {

// The dictionary and collision checks the three managers share.
class TConfIncentivoPadraoMGR : public TOKA_INT_TSPEDICMSCONFPADRAOMGR {
  KVT_CLASS(TConfIncentivoPadraoMGR, TOKA_INT_TSPEDICMSCONFPADRAOMGR)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONFPADRAOMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(CODSUBAPU)
  KVT_COLUNA_INTEGER(VIGINICIAL)
  KVT_COLUNA_INTEGER(VIGFINAL)

  // Rebuilds the dictionary "BDCODIGO|BDCODSUBAPU" -> the row's order from the loaded rows (the
  // first row of a key wins), leaving out the key prIgnore; the current row stays where it was.
  void AtualizaExistentes(const std::string& prIgnore = std::string());
  // The order the dictionary holds for the key, -1 when none.
  int GetOrdemExistente(const std::string& prChave) const;
  const std::map<std::string, int>& GetListaConsulta() const { return FListaConsulta; }

 protected:
  // The order column of the family ("BDORDEMCONF1960" ...) and its table.
  virtual const char* ColunaOrdem() const = 0;
  virtual const char* Tabela() const = 0;
  // Whether the range prRefInicial..prRefFinal of the row being edited collides with a stored row
  // of the company and parameter set (of sub-assessment prCodSubApu when prPorSubApu): false when
  // the dictionary has no row of key prChave, or has the current row itself. A stored open-ended row
  // collides with every range; a closed row with a closed range that overlaps it, and with an
  // open-ended range starting on or before its end; a negative end never collides. The current row
  // is never compared with itself.
  bool ExisteColisao(const std::string& prChave, int prCodEmp, int prCodigo, int prCodSubApu, bool prPorSubApu,
                     int prRefInicial, int prRefFinal);

 private:
  std::map<std::string, int> FListaConsulta;  // "BDCODIGO|BDCODSUBAPU" -> order
};

class TOKA_INT_TSPEDICMSCONF1960 : public TConfIncentivoPadraoMGR {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1960, TConfIncentivoPadraoMGR)

 public:
  KVT_CONSTRUTOR_TABELA(TConfIncentivoPadraoMGR)
  KVT_COLUNA_INTEGER(ORDEMCONF1960)
  KVT_COLUNA_CURRENCY(PERCCREDPRES)
};

class TOKA_INT_TSPEDICMSCONF1970 : public TConfIncentivoPadraoMGR {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1970, TConfIncentivoPadraoMGR)

 public:
  KVT_CONSTRUTOR_TABELA(TConfIncentivoPadraoMGR)
  KVT_COLUNA_INTEGER(ORDEMCONF1970)
  KVT_COLUNA_CURRENCY(PERCINCENTINTER)
};

class TOKA_INT_TSPEDICMSCONF1980 : public TConfIncentivoPadraoMGR {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1980, TConfIncentivoPadraoMGR)

 public:
  KVT_CONSTRUTOR_TABELA(TConfIncentivoPadraoMGR)
  KVT_COLUNA_INTEGER(ORDEMCONF1980)
  KVT_COLUNA_INTEGER(INDRECOLHIMENTO)
  KVT_COLUNA_CURRENCY(ENTINCENTIVO)
  KVT_COLUNA_CURRENCY(SAIINCENTIVO)
};

class TOKA_INT_TSPEDICMSCONF1960MGR : public TOKA_INT_TSPEDICMSCONF1960 {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1960MGR, TOKA_INT_TSPEDICMSCONF1960)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONF1960)
  // "tbOKA_INT_TSPEDICMSCONF1960" on "dmYKEmpresaCadastro"/"dmYKEmpresaConsulta", post mode 2 with
  // the generated order BDORDEMCONF1960.
  static TOKA_INT_TSPEDICMSCONF1960MGR* CreateMgr(TComponent* prOwner, bool prCad);
  void Show(TComponent* prSender);
  // The remote key method with the arguments (a, c, b, d); a is the company.
  int GetChaveServidor(int a, int b, int c, int d);
  bool Get1960Existente(int prCodEmp, int prCodigo, int prCodSubApu, int prRefInicial, int prRefFinal);

 protected:
  const char* ColunaOrdem() const override { return "BDORDEMCONF1960"; }
  const char* Tabela() const override { return "OKA_INT_TSPEDICMSCONF1960"; }
};

class TOKA_INT_TSPEDICMSCONF1970MGR : public TOKA_INT_TSPEDICMSCONF1970 {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1970MGR, TOKA_INT_TSPEDICMSCONF1970)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONF1970)
  static TOKA_INT_TSPEDICMSCONF1970MGR* CreateMgr(TComponent* prOwner, bool prCad);
  void Show(TComponent* prSender);
  int GetChaveServidor(int a, int b, int c, int d);
  bool Get1970Existente(int prCodEmp, int prCodigo, int prCodSubApu, int prRefInicial, int prRefFinal);

 protected:
  const char* ColunaOrdem() const override { return "BDORDEMCONF1970"; }
  const char* Tabela() const override { return "OKA_INT_TSPEDICMSCONF1970"; }
};

class TOKA_INT_TSPEDICMSCONF1980MGR : public TOKA_INT_TSPEDICMSCONF1980 {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1980MGR, TOKA_INT_TSPEDICMSCONF1980)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONF1980)
  static TOKA_INT_TSPEDICMSCONF1980MGR* CreateMgr(TComponent* prOwner, bool prCad);
  void Show(TComponent* prSender);
  int GetChaveServidor(int a, int b, int c, int d);
  // Keyed on sub-assessment 2; compared with the rows of every sub-assessment of the parameter set.
  bool Get1980Existente(int prCodEmp, int prCodigo, int prRefInicial, int prRefFinal);

 protected:
  const char* ColunaOrdem() const override { return "BDORDEMCONF1980"; }
  const char* Tabela() const override { return "OKA_INT_TSPEDICMSCONF1980"; }
};

}  // namespace escrita
