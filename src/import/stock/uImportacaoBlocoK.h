#pragma once
// The record classes through which the SPED file import stages block K (uBlocoKDBMGR.h): per file
// line the caller resets the record, sets the values the line has and calls SetRegistro, which
// appends one session row to the record's manager. A value left at its marker (-1 for numbers and
// dates, -1.0 for quantities, "#" for texts) is not written. The caller copies a header's session
// key into its children's records.
//
// Session keys: K200, K220 and K230/K250 count 1, 2, 3 ... per company (a company met again goes
// on from its own last key, so a key never repeats within a company); K210, K260, K270 and K280
// count through the whole import. Children number their rows from 1 within each parent.

#include <map>
#include <string>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
class TObjListaDAOConsulta;
class TOKA_EMP_TMOVK200MGR;
class TOKA_EMP_TMOVESTOQUEK220MGR;
class TOKA_EMP_TMOVK230_K250MGR;
class TOKA_EMP_TMOVOSINSUMOSK235_K255MGR;
class TOKA_EMP_TMOVK210MGR;
class TOKA_EMP_TMOVK215MGR;
class TOKA_EMP_TMOVK260MGR;
class TOKA_EMP_TMOVK265MGR;
class TOKA_EMP_TMOVK270MGR;
class TOKA_EMP_TMOVK275MGR;
class TOKA_EMP_TMOVK280MGR;

// A layout value of the record: getter and setter over the field of the values of the line.
#define BLOCOK_LAY(Tipo, Nome) \
  Tipo Get##Nome() const { return FLay.Nome; } \
  void Set##Nome(const Tipo& prValor) { FLay.Nome = prValor; }

inline constexpr TDateTime cDataNaoInformadaBlocoK = TDateTime(-1.0);

// ---- K200 -------------------------------------------------------------------------------------

// One condition of a query on a stored block K row: the date column equal to prData, or null when
// the line gives no date (prData not above 0), as the records write it.
void CondicaoDataBlocoK(TTextoSQL& prSQL, TTextoSQL::TTrecho prColuna, TDateTime prData);

class TImportacaoK200 : public TComponent {
  KVT_CLASS(TImportacaoK200, TComponent)

public:
  // Creates its manager on a new session (owned).
  explicit TImportacaoK200(TComponent* prOwner);
  ~TImportacaoK200() override;

  // Whether the company already stores the stock of the month prRef on prData (none: no date) of
  // the product of file code prCodSaida, possession IND_EST prPosseArquivo and the participant
  // (the registry code prCodTer when it exists, else the one of prCNPJ and prIE; none when both
  // are empty), as the confirmation links them. Every path that stages K200 rows asks it first:
  // the confirmation never replaces a stored stock, so a second import would double it.
  static bool EstoqueGravado(int prCodEmp, int prRef, TDateTime prData, int prPosseArquivo,
                             const std::string& prCodSaida, int prCodTer, const std::string& prCNPJ,
                             const std::string& prIE);

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataEstFimLay)
  BLOCOK_LAY(Currency, QtdEstoqueLay)
  BLOCOK_LAY(int, CodPosseLay)
  BLOCOK_LAY(int, CodTerLay)
  BLOCOK_LAY(std::string, CGCTerLay)
  BLOCOK_LAY(std::string, IETerLay)
  BLOCOK_LAY(std::string, NomeTerLay)
  BLOCOK_LAY(int, CodProdLay)
  BLOCOK_LAY(std::string, CodProdArqLay)
  BLOCOK_LAY(int, RefLanLay)
  BLOCOK_LAY(int, AltCodProdLay)
  BLOCOK_LAY(int, AltCodTer)
  int GetChaveSeq() const { return FChaveSeq; }
  TOKA_EMP_TMOVK200MGR* GetOKA_EMP_TMOVK200() const { return FMgr; }
  // The participant registry SetDadosTerceiros reads (the caller's).
  void SetDAOTerceiro(TDAOFactory* prDAO) { FDAOTerceiro = prDAO; }
  void SetDAOProduto(TDAOFactory* prDAO) { FDAOProduto = prDAO; }
  TDAOFactory* GetDAOProduto() const { return FDAOProduto; }

  void InicializaVariaveis() { FLay = {}; }
  // Name and CNPJ/CPF of participant CodTerLay (above 0) from the registry, when it holds it.
  void SetDadosTerceiros();
  // The participant's data, then one session row; possession = IND_EST + 1; an empty or "#"
  // state registration is "ISENTO".
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    TDateTime DataEstFimLay = cDataNaoInformadaBlocoK;
    Currency QtdEstoqueLay = Currency(-1);
    int CodPosseLay = -1;
    int CodTerLay = -1;
    std::string CGCTerLay = "#";
    std::string IETerLay = "#";
    std::string NomeTerLay = "#";
    int CodProdLay = -1;
    std::string CodProdArqLay = "#";
    int RefLanLay = -1;
    int AltCodProdLay = -1;
    int AltCodTer = -1;
  };
  TValores FLay;
  TOKA_EMP_TMOVK200MGR* FMgr = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  TDAOFactory* FDAOProduto = nullptr;
  std::map<int, int> FChaves;  // company -> its last session key
  int FChaveSeq = 0;
};

// ---- K220 -------------------------------------------------------------------------------------

class TImportacaoK220 : public TComponent {
  KVT_CLASS(TImportacaoK220, TComponent)

public:
  explicit TImportacaoK220(TComponent* prOwner);
  ~TImportacaoK220() override;

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataMovLay)
  BLOCOK_LAY(std::string, CodProdOriArqLay)
  BLOCOK_LAY(std::string, CodProdDestArqLay)
  BLOCOK_LAY(int, CodProdOriLay)
  BLOCOK_LAY(int, CodProdDestLay)
  BLOCOK_LAY(Currency, QuantidadeLay)
  BLOCOK_LAY(Currency, QuantidadeDestLay)
  BLOCOK_LAY(std::string, DescProdOri)
  BLOCOK_LAY(std::string, DescProdDest)
  BLOCOK_LAY(Variant, AltCodProdOri)
  BLOCOK_LAY(Variant, AltCodProdDest)
  BLOCOK_LAY(int, CodProdVincOri)
  BLOCOK_LAY(int, CodProdVincDest)
  int GetChaveSeq() const { return FChaveSeq; }
  TOKA_EMP_TMOVESTOQUEK220MGR* GetOKA_EMP_TMOVESTOQUEK220() const { return FMgr; }
  void SetDaoProduto(TDAOFactory* prDAO) { FDaoProduto = prDAO; }

  void InicializaVariaveis() { FLay = {}; }
  // One session row; the month is the one of the movement date.
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    TDateTime DataMovLay = cDataNaoInformadaBlocoK;
    std::string CodProdOriArqLay = "#";
    std::string CodProdDestArqLay = "#";
    int CodProdOriLay = -1;
    int CodProdDestLay = -1;
    Currency QuantidadeLay = Currency(-1);
    Currency QuantidadeDestLay = Currency(-1);
    std::string DescProdOri = "#";
    std::string DescProdDest = "#";
    Variant AltCodProdOri;
    Variant AltCodProdDest;
    int CodProdVincOri = -1;
    int CodProdVincDest = -1;
  };
  TValores FLay;
  TOKA_EMP_TMOVESTOQUEK220MGR* FMgr = nullptr;
  TDAOFactory* FDaoProduto = nullptr;
  std::map<int, int> FChaves;
  int FChaveSeq = 0;
};

// ---- K230/K250 and K235/K255 ------------------------------------------------------------------

class TImportacaoK235K255 : public TComponent {
  KVT_CLASS(TImportacaoK235K255, TComponent)

public:
  TImportacaoK235K255(TComponent* prOwner, TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* prMgr);
  ~TImportacaoK235K255() override { FMgr = nullptr; }

  BLOCOK_LAY(int, CodRegistro)
  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataSaidaLay)
  BLOCOK_LAY(std::string, CodProdArqLay)
  BLOCOK_LAY(std::string, CodProdSubArqLay)
  BLOCOK_LAY(std::string, CodProProduzido)
  BLOCOK_LAY(double, QtdLay)
  BLOCOK_LAY(int, CodProdVincSubLay)
  // The session key of the parent row (set by the caller from the header's record).
  int GetChave() const { return FChave; }
  void SetChave(int prChave) { FChave = prChave; }
  int GetOrdem() const { return FOrdem; }

  void InicializaVariaveis() { FLay = {}; }
  // One session row; the order restarts at 1 whenever the parent (company and key) changes.
  void SetRegistro();

private:
  struct TValores {
    int CodRegistro = -1;
    int CodEmpLay = -1;
    TDateTime DataSaidaLay = cDataNaoInformadaBlocoK;
    std::string CodProdArqLay = "#";
    std::string CodProdSubArqLay = "#";
    std::string CodProProduzido = "#";
    double QtdLay = -1.0;
    int CodProdVincSubLay = -1;
  };
  TValores FLay;
  TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* FMgr = nullptr;
  int FChave = 0;
  int FChaveAnt = 0;
  int FEmpAnt = -1;
  int FOrdem = 0;
};

class TImportacaoK230K250 : public TComponent {
  KVT_CLASS(TImportacaoK230K250, TComponent)

public:
  explicit TImportacaoK230K250(TComponent* prOwner);
  ~TImportacaoK230K250() override;

  BLOCOK_LAY(int, CodRegistro)
  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataProdIniLay)
  BLOCOK_LAY(TDateTime, DataProdFinLay)
  BLOCOK_LAY(std::string, OrdemProdLay)
  BLOCOK_LAY(std::string, CodProdArqLay)
  BLOCOK_LAY(double, QtdProdLay)
  int GetChaveSeqLay() const { return FChaveSeq; }
  TOKA_EMP_TMOVK230_K250MGR* GetOKA_EMP_TMOVK230_K250() const { return FMgr; }
  TImportacaoK235K255* GetImportacaoK235K255() const { return FFilho; }

  void InicializaVariaveis() { FLay = {}; }
  // One session row: a K230 (CodRegistro 0) with its end date and order code, anything else a
  // K250 (flag 1, neither end date nor order code).
  void SetRegistro();

private:
  struct TValores {
    int CodRegistro = -1;
    int CodEmpLay = -1;
    TDateTime DataProdIniLay = cDataNaoInformadaBlocoK;
    TDateTime DataProdFinLay = cDataNaoInformadaBlocoK;
    std::string OrdemProdLay = "#";
    std::string CodProdArqLay = "#";
    double QtdProdLay = -1.0;
  };
  TValores FLay;
  TOKA_EMP_TMOVK230_K250MGR* FMgr = nullptr;
  TImportacaoK235K255* FFilho = nullptr;
  std::map<int, int> FChaves;
  int FChaveSeq = 0;
};

// ---- K210/K215 --------------------------------------------------------------------------------

class TImportacaoK215 : public TComponent {
  KVT_CLASS(TImportacaoK215, TComponent)

public:
  TImportacaoK215(TComponent* prOwner, TOKA_EMP_TMOVK215MGR* prMgr);
  ~TImportacaoK215() override { FMgr = nullptr; }

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(int, ChaveLay)
  BLOCOK_LAY(std::string, CodSaidaLay)
  BLOCOK_LAY(Currency, QtdProdLay)

  void Inicializar() { FLay = {}; }
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    int ChaveLay = -1;
    std::string CodSaidaLay = "#";
    Currency QtdProdLay = Currency(-1);
  };
  TValores FLay;
  TOKA_EMP_TMOVK215MGR* FMgr = nullptr;
  int FChaveAnt = 0;
  int FOrdem = 0;
};

class TImportacaoK210 : public TComponent {
  KVT_CLASS(TImportacaoK210, TComponent)

public:
  explicit TImportacaoK210(TComponent* prOwner);
  ~TImportacaoK210() override;

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataIniProdLay)
  BLOCOK_LAY(TDateTime, DataFimProdLay)
  BLOCOK_LAY(std::string, OrdemProdLay)
  BLOCOK_LAY(std::string, CodProdArqLay)
  BLOCOK_LAY(Currency, QtdProdLay)
  // The month of the import: kept across lines (the caller sets it while it is -1).
  int GetRefLanLay() const { return FRefLanLay; }
  void SetRefLanLay(int prRef) { FRefLanLay = prRef; }
  int GetChaveLay() const { return FChaveLay; }
  TOKA_EMP_TMOVK210MGR* GetOKA_EMP_TMOVK210() const { return FMgr; }
  TImportacaoK215* GetImportacaoK215() const { return FFilho; }

  void InicializaVariaveis() { FLay = {}; }
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    TDateTime DataIniProdLay = cDataNaoInformadaBlocoK;
    TDateTime DataFimProdLay = cDataNaoInformadaBlocoK;
    std::string OrdemProdLay = "#";
    std::string CodProdArqLay = "#";
    Currency QtdProdLay = Currency(-1);
  };
  TValores FLay;
  TOKA_EMP_TMOVK210MGR* FMgr = nullptr;
  TImportacaoK215* FFilho = nullptr;
  int FRefLanLay = -1;
  int FChaveLay = 0;
  int FSessao = 0;
};

// ---- K260/K265 --------------------------------------------------------------------------------

class TImportacaoK265 : public TComponent {
  KVT_CLASS(TImportacaoK265, TComponent)

public:
  TImportacaoK265(TComponent* prOwner, TOKA_EMP_TMOVK265MGR* prMgr);
  ~TImportacaoK265() override { FMgr = nullptr; }

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(int, ChaveLay)
  BLOCOK_LAY(std::string, CodSaidaLay)
  BLOCOK_LAY(Currency, QtdConsumida)
  BLOCOK_LAY(Currency, QtdRetornada)

  void IniciaVariaveis() { FLay = {}; }
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    int ChaveLay = -1;
    std::string CodSaidaLay = "#";
    Currency QtdConsumida = Currency(-1);
    Currency QtdRetornada = Currency(-1);
  };
  TValores FLay;
  TOKA_EMP_TMOVK265MGR* FMgr = nullptr;
  int FChaveAnt = 0;
  int FOrdem = 0;
};

class TImportacaoK260 : public TComponent {
  KVT_CLASS(TImportacaoK260, TComponent)

public:
  explicit TImportacaoK260(TComponent* prOwner);
  ~TImportacaoK260() override;

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(std::string, OrdemProdLay)
  BLOCOK_LAY(std::string, CodSaidaLay)
  BLOCOK_LAY(TDateTime, DataIniProdLay)
  BLOCOK_LAY(TDateTime, DataFimProdLay)
  BLOCOK_LAY(Currency, QtdSaidaLay)
  BLOCOK_LAY(Currency, QtdRetorno)
  int GetRefLanLay() const { return FRefLanLay; }
  void SetRefLanLay(int prRef) { FRefLanLay = prRef; }
  int GetChaveLay() const { return FChaveLay; }
  TOKA_EMP_TMOVK260MGR* GetOKA_EMP_TMOVK260() const { return FMgr; }
  TImportacaoK265* GetImportacaoK265() const { return FFilho; }

  void IniciaVariaveis() { FLay = {}; }
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    std::string OrdemProdLay = "#";
    std::string CodSaidaLay = "#";
    TDateTime DataIniProdLay = cDataNaoInformadaBlocoK;
    TDateTime DataFimProdLay = cDataNaoInformadaBlocoK;
    Currency QtdSaidaLay = Currency(-1);
    Currency QtdRetorno = Currency(-1);
  };
  TValores FLay;
  TOKA_EMP_TMOVK260MGR* FMgr = nullptr;
  TImportacaoK265* FFilho = nullptr;
  int FRefLanLay = -1;
  int FChaveLay = 0;
};

// ---- K270/K275 and K280 -----------------------------------------------------------------------

class TImportacaoK275 : public TComponent {
  KVT_CLASS(TImportacaoK275, TComponent)

public:
  TImportacaoK275(TComponent* prOwner, TOKA_EMP_TMOVK275MGR* prMgr);
  ~TImportacaoK275() override { FMgr = nullptr; }

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(int, ChaveLay)
  BLOCOK_LAY(std::string, CodProdArqLay)
  BLOCOK_LAY(std::string, CodProdArqSubLay)
  BLOCOK_LAY(Currency, QtdPositivaLay)
  BLOCOK_LAY(Currency, QtdNegativaLay)
  int GetOrdemLay() const { return FOrdem; }

  void InicializaVariaveis() { FLay = {}; }
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    int ChaveLay = -1;
    std::string CodProdArqLay = "#";
    std::string CodProdArqSubLay = "#";
    Currency QtdPositivaLay = Currency(-1);
    Currency QtdNegativaLay = Currency(-1);
  };
  TValores FLay;
  TOKA_EMP_TMOVK275MGR* FMgr = nullptr;
  int FChaveAnt = 0;
  int FOrdem = 0;
};

class TImportacaoK270 : public TComponent {
  KVT_CLASS(TImportacaoK270, TComponent)

public:
  // Its manager (owned) registered in the import's consultation list (when given).
  TImportacaoK270(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta);
  ~TImportacaoK270() override;

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataIniProdLay)
  BLOCOK_LAY(TDateTime, DataFimProdLay)
  BLOCOK_LAY(std::string, OrdemProdLay)
  BLOCOK_LAY(std::string, CodSaidaLay)
  BLOCOK_LAY(Currency, QtdPositivaLay)
  BLOCOK_LAY(Currency, QtdNegativa)
  BLOCOK_LAY(std::string, CodOrigemLay)
  int GetRefLanLay() const { return FRefLanLay; }
  void SetRefLanLay(int prRef) { FRefLanLay = prRef; }
  int GetChaveLay() const { return FChaveLay; }
  TOKA_EMP_TMOVK270MGR* GetOKA_EMP_TMOVK270() const { return FMgr; }
  TImportacaoK275* GetImportacaoK275() const { return FFilho; }

  void IniciaVariaveis() { FLay = {}; }
  // One session row; the order code cut to its first 30 characters; an origin that is not a
  // whole number is not written.
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    TDateTime DataIniProdLay = cDataNaoInformadaBlocoK;
    TDateTime DataFimProdLay = cDataNaoInformadaBlocoK;
    std::string OrdemProdLay = "#";
    std::string CodSaidaLay = "#";
    Currency QtdPositivaLay = Currency(-1);
    Currency QtdNegativa = Currency(-1);
    std::string CodOrigemLay = "#";
  };
  TValores FLay;
  TOKA_EMP_TMOVK270MGR* FMgr = nullptr;
  TImportacaoK275* FFilho = nullptr;
  int FRefLanLay = -1;
  int FChaveLay = 0;
};

class TImportacaoK280 : public TComponent {
  KVT_CLASS(TImportacaoK280, TComponent)

public:
  TImportacaoK280(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta);
  ~TImportacaoK280() override;

  BLOCOK_LAY(int, CodEmpLay)
  BLOCOK_LAY(TDateTime, DataEstqLay)
  BLOCOK_LAY(std::string, CodProdArqLay)
  BLOCOK_LAY(Currency, QtdCorPosLay)
  BLOCOK_LAY(Currency, QtdCorNegLay)
  BLOCOK_LAY(int, CodPosseLay)
  BLOCOK_LAY(std::string, CgcTerLay)
  BLOCOK_LAY(std::string, IETerLay)
  int GetReferenciaLay() const { return FReferenciaLay; }
  void SetReferenciaLay(int prRef) { FReferenciaLay = prRef; }
  int GetChaveLay() const { return FChaveLay; }
  TOKA_EMP_TMOVK280MGR* GetOKA_EMP_TMOVK280() const { return FMgr; }

  void InicializaVariaveis() { FLay = {}; }
  // One session row; the possession is the registry row whose export code is CodPosseLay (none
  // when the registry has no such row); an empty or "#" state registration is "ISENTO".
  void SetRegistro();

private:
  struct TValores {
    int CodEmpLay = -1;
    TDateTime DataEstqLay = cDataNaoInformadaBlocoK;
    std::string CodProdArqLay = "#";
    Currency QtdCorPosLay = Currency(-1);
    Currency QtdCorNegLay = Currency(-1);
    int CodPosseLay = -1;
    std::string CgcTerLay = "#";
    std::string IETerLay = "#";
  };
  TValores FLay;
  TOKA_EMP_TMOVK280MGR* FMgr = nullptr;
  int FReferenciaLay = -1;
  int FChaveLay = 0;
};

#undef BLOCOK_LAY

}  // namespace escrita
