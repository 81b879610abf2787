#pragma once
// The global replace of a company's product registry (TCADPRO_VINC, or the products staged by an
// import session): for each chosen pair every product row with the de value that passes the filter
// gets the para value, all in one script in one transaction. Replacing the NCM first clears the
// TIPI exceptions the new NCM does not have, after a confirmation. Each replaced pair is written to
// the process log.

#include <set>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

// One pair: the value to find and the value to write, the registry column and its caption.
template <class T>
struct TDePara {
  T De{};
  T Para{};
  std::string FieldBD;
  std::string Campo;
};

struct TAcoesImposto {
  TDePara<int> CodCST;
  TDePara<Currency> Aliquota;
  TDePara<bool> BenefIcentFiscal;
  TDePara<Currency> AliquotaEfetiva, AliquotaFCP, AliquotaMVA, AliquotaRetida;
};
struct TAcoesMovimento {
  TAcoesImposto IPI, PIS, Cofins;
};
struct TAcoesDadosGerais {
  TDePara<int> CodUniMed, NCM, Excecao;
  TDePara<std::string> CodIAT;
};
struct TAcoesSped {
  TDePara<int> CodTipoSer, CodGen, CodSer, CodCombANP, TIPOPROD;
  TDePara<bool> ProdIncent;
  TDePara<int> CodItemGiaf;
  TDePara<bool> IncentivoTransp, OpeDifImportacao;
};
struct TAcoesParametros {
  TAcoesImposto ICMS, ICMSST, IPI;
  TAcoesMovimento Entrada, Saida;
};
struct TAcoes {
  TAcoesDadosGerais DadosGerais;
  TAcoesSped Sped;
  TAcoesParametros Parametros;
};

// The filter (0 or empty: not applied).
struct TFiltroImpostoProdutos {
  int CodCST = 0;
  Currency Aliquota;
};
struct TFiltroProdutos {
  int CodProd = 0;
  std::string CodSaida, DescProd;
  int CodUniMed = 0, CodNCMProd = 0;
  int CodTipoSer = 0, CodGen = 0, CodSer = 0, CodCombANP = 0;
  int ICMSCodCST = 0;
  Currency ICMSAliquota, ICMSAliquotaST, IPIAliquota;
  TFiltroImpostoProdutos EntradaIPI, EntradaPIS, EntradaCofins, SaidaIPI, SaidaPIS, SaidaCofins;
};

class TTrocaGlobalCadastroProdutosMGR : public TComponent {
public:
  explicit TTrocaGlobalCadastroProdutosMGR(TComponent* prOwner) : TComponent(prOwner) {}

  void SetCODEMP(int prEmpresa) { FCODEMP = prEmpresa; }
  // TCADPRO_VINC (the registry) or TMP_TCADPRO_TEMP (the products an import session staged, with
  // SetSessao: the session's company's; a pair or filter of a column the session does not stage,
  // such as the unit or the NCM, is refused).
  void SetTabela(const std::string& prTabela) { FTabela = prTabela; }
  void SetSessao(int prSessao) { FSessao = prSessao; }
  TAcoes& GetAcoes() { return FAcoes; }
  TFiltroProdutos& GetFiltro() { return FFiltro; }

  // The run; the message of its end is GetMensagem.
  bool Execute();
  const std::string& GetMensagem() const { return FMsgFinal; }
  const std::vector<std::string>& GetScript() const { return FScriptUpdate; }
  bool GetTrocaAbortada() const { return FTrocaAbortada; }

  // The where-clause of a pair over column prColuna with the de condition prDe (SQL text).
  std::string GetCondicoesSQLCabecalho(const std::string& prColuna, const std::string& prDe);

private:
  void PreencheCampos();
  void AddScriptUpdate();
  void LimpaExcecoes();
  std::string PreencheFiltroScript(const std::string& prWhere, const std::string& prColuna, const std::string& prValor);
  std::string Filtros();
  void Registra(const std::string& prCampo, const std::string& prDe, const std::string& prPara);
  void GravaLog();
  // Whether the target is an import session's staged products.
  bool Sessao() const;
  // Whether the target table has column prColuna; when not, the run's refusal names prCampo (the
  // pair's caption, or "o filtro").
  bool TemColuna(const std::string& prColuna, const std::string& prCampo);

  int FCODEMP = 0;
  int FSessao = 0;
  std::string FTabela = "TCADPRO_VINC";
  TAcoes FAcoes;
  TFiltroProdutos FFiltro;
  std::vector<std::string> FScriptUpdate;
  std::vector<std::string> FLog;
  bool FTrocaAbortada = false;
  std::string FMensagemTrocaAbortada;
  std::string FMsgFinal;
  std::set<std::string> FColunas;  // of the target table, upper-cased
  std::string FRecusa;             // the first pair or filter of a column the table has not
};

}  // namespace escrita
