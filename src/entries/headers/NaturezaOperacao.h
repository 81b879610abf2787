#pragma once
// Natures of operation (OKA_BASE_TNATOP): a CFOP refined by a three-digit variation (5102000 is
// CFOP 5.102, variation 000), with the tax and accounting switches the entry items of that nature
// obey. One table shared by every company.

#include <string>

#include "platform/enlace/TipoMovimento.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TStringList;
class TObjListaDAOConsulta;

class TNaturezaOperacao : public TDAOFactory {
  KVT_CLASS(TNaturezaOperacao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // With the suffix, the code right-padded with "0" to 7 digits as d.ddd-ddd (5102 -> 5.102-000);
  // without it the first four digits as d.ddd (5102001 -> 5.102).
  static std::string GetMascaraNatureza(int prCodNat, bool prComSufixo);

  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(TIPONAT)  // 0 title, 1 analytic
  KVT_COLUNA_STRING(CLASSIFICACAO)
  KVT_COLUNA_STRING(NOMENAT)
  KVT_COLUNA_CURRENCY(ALIQICMNAT)
  KVT_COLUNA_STRING(NAOCONTRIBNAT)
  KVT_COLUNA_STRING(SUBSTRIBNAT)
  KVT_COLUNA_STRING(UTILIZAREDBCICMSNAT)
  KVT_COLUNA_CURRENCY(REDBCICMSNAT)
  KVT_COLUNA_STRING(LANDIFALIQNAT)
  KVT_COLUNA_STRING(LEVARLIVROSAINAT)
  KVT_COLUNA_STRING(UTILZAREDVLRICMSNAT)
  KVT_COLUNA_CURRENCY(REDVLRICMSNAT)
  KVT_COLUNA_STRING(NAOPERMITELANCFOPNAT)
  KVT_COLUNA_STRING(LANDESCONTONAT)
  KVT_COLUNA_INTEGER(LANEMISENTASOUTRASNAT)
  KVT_COLUNA_STRING(DEVOLUCAO)
  KVT_COLUNA_INTEGER(DIPAMSP)
  KVT_COLUNA_STRING(NAOLEVARSN)
  KVT_COLUNA_INTEGER(CODOPDAPI)
  KVT_COLUNA_STRING(NAOSOMARSTISEOUT)
  KVT_COLUNA_STRING(ABRIRAUTMVA)
  KVT_COLUNA_STRING(NATTRANS)
  KVT_COLUNA_INTEGER(CODATIVQ48)
  KVT_COLUNA_STRING(CONTABILIZA)
  KVT_COLUNA_STRING(LIBERACONTABILIZA)
  KVT_COLUNA_STRING(LANCPARCELAMENTO)
  KVT_COLUNA_STRING(NAOEXPEFDCONT)
};

class TNaturezaOperacaoMGR : public TNaturezaOperacao {
  KVT_CLASS(TNaturezaOperacaoMGR, TNaturezaOperacao)

public:
  KVT_CONSTRUTOR_TABELA(TNaturezaOperacao)

  // OKA_BASE_TNATOP / "tbNaturezaOperacao" on "dmYKCadastro" (prCad) or "dmYKConsulta";
  // tpIntegracao with prIntegracao.
  static TNaturezaOperacaoMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;

  void SelectNaturezaOperacao(int prCODNAT);
  // The classification of the nature, "" when it is not registered.
  std::string GetClassificaocaNatureza(int prcodNat);
  // BDCONTABILIZA of the nature (false when not registered). Without prNatOpDAO a manager owned by
  // prSender is loaded with the whole table and kept by prSender.
  static bool ContabilizaCFOP(TComponent* prSender, TNaturezaOperacaoMGR* prNatOpDAO, int prCODNAT);
  // Natures of one movement kind, with the DAPI and Q48 descriptions.
  void getConsultaNaturezaOperacao(TTipoMovimento prMov);
  // All natures, restricted by a program-built condition when one is given.
  void Select_LoadDaoSelect(const TTextoSQL& prCFOPs);
  // Loads the existing natures (restricted by prWhere) into FDAONaturezaOperacaoExistentes.
  void SetDAONaturezaOperacaoExistente(const TTextoSQL& prWhere);
  TNaturezaOperacaoMGR* GetDAONaturezaOperacaoExistentes() const { return FDAONaturezaOperacaoExistentes; }
  // The natures manager of a shared list: the first one of this class, or a new one owned by
  // prOwner, loaded with prWhere and added to the list. nullptr without a list.
  static TNaturezaOperacaoMGR* GetDAONaturezaOperacao(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                      const TTextoSQL& prWhere);
  // The CFOPs (first four digits) of the DAPI return natures of a movement kind, in code order.
  static void getNaturezasDevolucaoDAPI(TComponent* prOwner, TStringList* prStringList, TTipoMovimento prTipo);
  // Whether the current nature may be deleted: a title with analytic natures under it may not.
  bool PodeExcluir(bool prMsg);
  static std::string GetSqlComboBoxLoockupVazio();

private:
  TNaturezaOperacaoMGR* FDAONaturezaOperacaoExistentes = nullptr;  // owned (component child)
};

}  // namespace escrita
